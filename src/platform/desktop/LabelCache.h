#pragma once
#include <map>
#include <string>
#include <tuple>

#include "platform/desktop/SpriteSource.h"

namespace teavora::desktop {

// The pictures of the labels a TextPainter drew, kept by everything that shapes them, so a
// label that stays on the screen is shaped once. A picture not used between two Trims is
// dropped. Shared by the window's SDL_ttf painter and the page's canvas painter. Main thread
// only.
class LabelCache {
  public:
    struct Key {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        int align = 0;
        int boxWidth = 0;
        int boxHeight = 0;
        // (The browser build's library has no three-way comparison of strings.)
        bool operator<(const Key& other) const {
            return std::tie(text, pixelSize, bold, align, boxWidth, boxHeight) <
                   std::tie(other.text, other.pixelSize, other.bold, other.align, other.boxWidth,
                            other.boxHeight);
        }
    };

    // The cached picture, marked as used, or nullptr.
    const Image* Find(const Key& key);
    // Keeps the picture (replacing one under the same key), marked as used; it stays valid
    // until a Trim drops it or the cache is cleared.
    const Image* Store(Key key, Image image);
    // Drops the pictures not used since the previous Trim (call once per frame).
    void Trim();
    void Clear() { pictures_.clear(); }
    std::size_t size() const { return pictures_.size(); }

  private:
    struct Cached {
        Image image;
        bool used = true;
    };
    std::map<Key, Cached> pictures_;
};

}  // namespace teavora::desktop
