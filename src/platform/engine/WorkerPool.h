#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace teavora::engine {

// A few helper threads that share out the numbered pieces of one job: Run calls work(i) for
// every i in [0, count) exactly once, the caller taking pieces as well, and returns when all
// are done. Pieces go out in order to whichever thread is free, so uneven pieces even out.
// What each piece does must not depend on which thread runs it or when. Run is for one caller
// at a time; the owner keeps the pool (threads start in the constructor, stop in the
// destructor).
class WorkerPool {
  public:
    // `threads` helpers beside the caller (0: the caller does every piece itself).
    explicit WorkerPool(std::size_t threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Helpers for this machine: one fewer than its cores, at most `cap`, none in a browser page
    // (it has no threads to lend).
    static std::size_t DefaultThreads(std::size_t cap);

    std::size_t threads() const { return threads_.size(); }

    void Run(int count, const std::function<void(int)>& work);

    // From another thread than Run's caller: takes pieces of the job running now, as a helper
    // does, until none are left to hand out (returns at once when no job runs). For a thread
    // about to wait for that job anyway.
    void Help();

    // Calls work(from, to) over one band of rows per thread (the caller's included), the bands
    // together covering [0, rows) exactly once: for work split by rows, such as drawing.
    void RunBands(int rows, const std::function<void(int, int)>& work);

  private:
    void Serve();
    void Take(const std::function<void(int)>& work, int count);

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* work_ = nullptr;  // the job running, or null
    int count_ = 0;
    std::atomic<int> next_{0};    // the next piece to hand out
    std::size_t generation_ = 0;  // one per Run
    std::size_t busy_ = 0;        // helpers inside the current job
    bool stopping_ = false;
};

}  // namespace teavora::engine
