/*
 * Shares one job at a time between the caller and the helper threads. Run publishes the job under
 * the mutex and wakes the helpers, then all of them draw piece numbers from one atomic counter.
 * Helpers count themselves in and out through busy_, and Run waits for zero before it withdraws
 * the job.
 */
#include "platform/engine/WorkerPool.h"

#include <algorithm>

namespace teavora::engine {

WorkerPool::WorkerPool(std::size_t threads) {
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { Serve(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // A helper inside a piece finishes its job first, as stopping_ is read only between jobs.
    for (auto& t : threads_) t.join();
}

std::size_t WorkerPool::DefaultThreads(std::size_t cap) {
#ifdef __EMSCRIPTEN__
    (void)cap;
    return 0;
#else
    const unsigned cores = std::thread::hardware_concurrency();
    return std::min<std::size_t>(cap, cores > 1 ? cores - 1 : 0);
#endif
}

void WorkerPool::Take(const std::function<void(int)>& work, int count) {
    // fetch_add gives each number to one thread only; the counter ends past count, as each thread
    // draws one number too many before it stops.
    for (int i = next_.fetch_add(1); i < count; i = next_.fetch_add(1)) work(i);
}

void WorkerPool::RunBands(int rows, const std::function<void(int, int)>& work) {
    if (rows <= 0) return;
    const int bands = int(std::min<std::size_t>(threads_.size() + 1, std::size_t(rows)));
    Run(bands, [&](int band) {
        // Ten rows in four bands split as 0-2, 2-5, 5-7 and 7-10, each end being the next start.
        // The product is taken in long long because rows * band may overflow an int.
        work(int((long long)rows * band / bands), int((long long)rows * (band + 1) / bands));
    });
}

void WorkerPool::Run(int count, const std::function<void(int)>& work) {
    if (count <= 0) return;
    if (threads_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) work(i);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        work_ = &work;
        count_ = count;
        // The previous Run waited until busy_ was 0, so no helper is still drawing numbers when
        // the counter restarts.
        next_.store(0);
        ++generation_;
    }
    wake_.notify_all();
    Take(work, count);
    // Every piece has been handed out; wait for the helpers still finishing theirs. A helper
    // that wakes after this finds no job and goes back to sleep.
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return busy_ == 0; });
    // Cleared under the same lock that saw busy_ at 0, so no thread can join in between and keep a
    // pointer to the caller's function after Run returns.
    work_ = nullptr;
}

void WorkerPool::Help() {
    const std::function<void(int)>* work = nullptr;
    int count = 0;
    {
        std::lock_guard lock(mutex_);
        if (!work_) return;
        work = work_;
        count = count_;
        ++busy_;  // Run returns only once this thread is done too
    }
    Take(*work, count);
    {
        std::lock_guard lock(mutex_);
        --busy_;
    }
    done_.notify_one();
}

void WorkerPool::Serve() {
    std::size_t seen = 0;
    for (;;) {
        const std::function<void(int)>* work = nullptr;
        int count = 0;
        {
            std::unique_lock lock(mutex_);
            // Comparing generations catches a job published before this thread began to wait, and
            // ignores wakeups that bring no new one.
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
            if (!work_) continue;  // that job is over already
            work = work_;
            count = count_;
            ++busy_;
        }
        Take(*work, count);
        {
            std::lock_guard lock(mutex_);
            --busy_;
        }
        done_.notify_one();
    }
}

}  // namespace teavora::engine
