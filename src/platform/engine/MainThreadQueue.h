#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/engine/Lifetime.h"
#include "platform/engine/Logger.h"

namespace teavora::engine {

// Work posted to the main thread from any thread (service continuations, finished real-time
// delays). The frame loop runs everything posted before its phase 2 begins, in posting order;
// work posted while it runs waits for the next frame.
class MainThreadQueue {
  public:
    void Post(std::function<void()> work);
    // The same for work on someone's behalf: skipped if `owner` is gone by the time it runs.
    void Post(Lifetime::Handle owner, std::function<void()> work);
    // Runs what was posted so far, each piece through the guard (GuardedCall.h) that reports a
    // failure to `log`; returns how many ran.
    int RunPending(Logger& log);
    bool empty() const;

  private:
    mutable std::mutex mutex_;
    // How many pieces wait, written under the lock: a frame with nothing posted (nearly every
    // frame) reads it without taking the lock. A post that happened before RunPending (on this
    // thread, or on one joined or synchronised with it) is always seen.
    std::atomic<std::size_t> waiting_{0};
    // A vector, not a deque: an empty one holds no memory, so a frame with nothing posted allocates
    // nothing.
    std::vector<std::function<void()>> work_;
};

}  // namespace teavora::engine
