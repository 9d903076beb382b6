/*
 * Makes clips from recipes on a worker thread or, where there is none, one per Pump call, and
 * collects both in finished_ until Pump hands them over.
 */
#include "platform/audio/ClipSynthesis.h"

#include <utility>

namespace teavora::audio {

namespace {
#ifdef __EMSCRIPTEN__
constexpr bool kThreads = false;  // the browser build runs on the page's one thread
#else
constexpr bool kThreads = true;
#endif
}  // namespace

ClipSynthesis::ClipSynthesis(std::vector<AudioLibrary::Recipe> recipes)
    : recipes_(std::move(recipes)), total_(recipes_.size()) {
    if (kThreads && total_ > 0) worker_ = std::thread([this] { Work(); });
}

ClipSynthesis::~ClipSynthesis() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

void ClipSynthesis::Work() {
    for (; next_ < recipes_.size() && !stop_; ++next_) {
        // Made outside the lock, so Pump waits at most for a push and not for a whole clip.
        AudioClip clip = recipes_[next_].make();
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(clip));
    }
}

std::vector<AudioClip> ClipSynthesis::Pump() {
    // The joinable test comes first: a started worker stays joinable until the destructor joins
    // it, so this thread leaves next_ alone while the worker uses it.
    if (!worker_.joinable() && next_ < recipes_.size()) {
        finished_.push_back(recipes_[next_++].make());
    }
    std::vector<AudioClip> out;
    {
        std::lock_guard lock(mutex_);
        out.swap(finished_);
    }
    handedOut_ += out.size();
    return out;
}

}  // namespace teavora::audio
