/*
 * Keeps label pictures by a mark-and-sweep: Find and Store set a mark, and Trim erases unmarked
 * entries and clears the rest.
 */
#include "platform/desktop/LabelCache.h"

#include <utility>

namespace teavora::desktop {

const Image* LabelCache::Find(const Key& key) {
    auto found = pictures_.find(key);
    if (found == pictures_.end()) return nullptr;
    found->second.used = true;
    return &found->second.image;
}

const Image* LabelCache::Store(Key key, Image image) {
    Cached& cached = pictures_[std::move(key)];
    cached.image = std::move(image);
    cached.used = true;
    return &cached.image;
}

void LabelCache::Trim() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (!it->second.used) {
            it = pictures_.erase(it);
        } else {
            // The entry survives this Trim but goes at the next unless Find or Store marks it
            // again.
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace teavora::desktop
