/*
 * Splits rows of work between the caller and sleeping helper threads. Run publishes the job under
 * mutex_ and raises generation_; each helper wakes in Serve, works its own band unlocked and
 * counts pending_ down. Run does band 0 itself and returns once pending_ is zero, so `work` need
 * only live for the call.
 */
#include "platform/desktop/RowWorkers.h"

#include <algorithm>

namespace teavora::desktop {

namespace {
constexpr std::size_t kMaxThreads = 7;  // past this the bands are too thin to pay for the wake
}

RowWorkers::RowWorkers(std::size_t threads) {
    threads = std::min(threads, kMaxThreads);
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this, i] { Serve(i + 1); });
}

RowWorkers::~RowWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

std::size_t RowWorkers::DefaultThreads() {
#ifdef __EMSCRIPTEN__
    return 0;  // a page without shared memory has no threads to lend
#endif
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown; that also means no helpers.
    return cores > 1 ? cores - 1 : 0;
}

void RowWorkers::Run(int rows, const std::function<void(int, int)>& work) {
    if (rows <= 0) return;
    const std::size_t bands = std::min<std::size_t>(threads_.size() + 1, std::size_t(rows));
    if (bands <= 1) {
        work(0, rows);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        work_ = &work;
        rows_ = rows;
        bands_ = bands;
        pending_ = bands - 1;
        ++generation_;
    }
    wake_.notify_all();
    work(0, rows / int(bands));  // band 0 is the caller's
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return pending_ == 0; });
    work_ = nullptr;
}

void RowWorkers::Serve(std::size_t index) {
    std::size_t seen = 0;
    for (;;) {
        const std::function<void(int, int)>* work = nullptr;
        int from = 0, to = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            // Noted before the band check, so a helper left without a band sleeps until the next
            // Run instead of spinning.
            seen = generation_;
            if (index >= bands_) continue;  // fewer bands than helpers this time
            work = work_;
            // Ten rows in four bands split as 0-2, 2-5, 5-7 and 7-10; the first end equals the
            // caller's rows / bands.
            from = int(std::size_t(rows_) * index / bands_);
            to = int(std::size_t(rows_) * (index + 1) / bands_);
        }
        (*work)(from, to);
        {
            std::lock_guard lock(mutex_);
            --pending_;
        }
        done_.notify_one();
    }
}

}  // namespace teavora::desktop
