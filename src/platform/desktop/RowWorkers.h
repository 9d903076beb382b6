#pragma once
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace teavora::desktop {

// A few threads that share out the rows of one large drawing operation: Run splits the rows
// [0, rows) into bands, draws one itself and waits until every band is done, so the picture is
// the same as drawn on one thread. Owned by the renderer; Run is for one caller at a time.
class RowWorkers {
  public:
    // `threads` helpers beside the caller (0: the caller draws everything).
    explicit RowWorkers(std::size_t threads);
    ~RowWorkers();
    RowWorkers(const RowWorkers&) = delete;
    RowWorkers& operator=(const RowWorkers&) = delete;

    // Helpers for a machine of this many cores, keeping one for the rest of the game.
    static std::size_t DefaultThreads();

    // Calls work(from, to) over bands that cover [0, rows) exactly once.
    void Run(int rows, const std::function<void(int, int)>& work);

  private:
    void Serve(std::size_t index);

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int, int)>* work_ = nullptr;
    int rows_ = 0;
    std::size_t bands_ = 0;
    std::size_t generation_ = 0;  // one per Run
    std::size_t pending_ = 0;     // helpers' bands not yet finished
    bool stopping_ = false;
};

}  // namespace teavora::desktop
