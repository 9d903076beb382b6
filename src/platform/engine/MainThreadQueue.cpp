/*
 * Gathers callables under a lock and runs them as one batch on the thread that calls RunPending.
 */
#include "platform/engine/MainThreadQueue.h"

#include "platform/engine/GuardedCall.h"

namespace teavora::engine {
namespace {
constexpr const char* kHook = "Main-thread work";
constexpr const char* kWhere = "scene";
}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    work_.push_back(std::move(work));
    waiting_.store(work_.size(), std::memory_order_release);
}

void MainThreadQueue::Post(Lifetime::Handle owner, std::function<void()> work) {
    Post(WhileAlive(std::move(owner), std::move(work)));
}

int MainThreadQueue::RunPending(Logger& log) {
    if (waiting_.load(std::memory_order_acquire) == 0) return 0;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole batch lets the work run with the mutex free, so a piece can call Post
        // without deadlocking; what it adds goes into the emptied work_ for the next call.
        batch.swap(work_);
        waiting_.store(0, std::memory_order_release);
    }
    for (auto& w : batch) GuardedCall(log, kHook, kWhere, w);
    // Pieces that threw or whose owner was gone count too.
    return static_cast<int>(batch.size());
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return work_.empty();
}

}  // namespace teavora::engine
