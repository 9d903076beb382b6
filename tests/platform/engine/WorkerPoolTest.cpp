#include "platform/engine/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace teavora::engine {
namespace {

// Every piece runs exactly once, whatever the helpers and however uneven the pieces, and Run
// returns only when the last has finished; jobs back to back do not mix.
TEST(WorkerPoolTest, EveryPieceRunsOnceBeforeRunReturns) {
    struct Case {
        std::size_t helpers;
        int count;
    };
    for (const Case c : {Case{0, 5}, Case{3, 1}, Case{3, 2}, Case{3, 40}, Case{7, 3}}) {
        WorkerPool pool(c.helpers);
        for (int job = 0; job < 20; ++job) {
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(c.count));
            pool.Run(c.count, [&](int i) {
                // Some pieces take far longer than others.
                if (i % 7 == 3) std::this_thread::sleep_for(std::chrono::microseconds(200));
                runs[static_cast<std::size_t>(i)].fetch_add(1);
            });
            for (int i = 0; i < c.count; ++i)
                ASSERT_EQ(runs[static_cast<std::size_t>(i)].load(), 1)
                    << c.helpers << " helpers, " << c.count << " pieces, job " << job;
        }
        pool.Run(0, [](int) { FAIL() << "no pieces, no calls"; });
    }
}

// Rows split into bands, fewer rows than threads included: every row drawn exactly once.
TEST(WorkerPoolTest, BandsCoverEveryRowOnce) {
    struct Case {
        std::size_t helpers;
        int rows;
    };
    for (const Case c : {Case{0, 9}, Case{3, 2}, Case{3, 1000}, Case{7, 13}}) {
        WorkerPool pool(c.helpers);
        std::vector<std::atomic<int>> drawn(static_cast<std::size_t>(c.rows));
        pool.RunBands(c.rows, [&](int from, int to) {
            ASSERT_LT(from, to) << "no empty bands";
            for (int y = from; y < to; ++y) drawn[static_cast<std::size_t>(y)].fetch_add(1);
        });
        for (int y = 0; y < c.rows; ++y)
            ASSERT_EQ(drawn[static_cast<std::size_t>(y)].load(), 1)
                << c.helpers << " helpers, " << c.rows << " rows, row " << y;
    }
}

TEST(WorkerPoolTest, HelpersShareTheWork) {
    WorkerPool pool(3);
    std::atomic<int> others = 0;
    const auto caller = std::this_thread::get_id();
    pool.Run(200, [&](int) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        if (std::this_thread::get_id() != caller) others.fetch_add(1);
    });
    EXPECT_GT(others.load(), 0);
}

// A thread that would wait for a job takes pieces of it instead; each piece still runs once,
// and with no job running Help returns at once. The pool's own threads hold their pieces until
// the other thread has run one, so it surely finds pieces left.
TEST(WorkerPoolTest, AnotherThreadHelpsWithTheRunningJob) {
    WorkerPool pool(1);
    pool.Help();
    constexpr int kPieces = 50;
    std::vector<std::atomic<int>> runs(kPieces);
    std::atomic<std::thread::id> other{};
    std::atomic<int> byOther = 0;
    std::thread waiter;
    pool.Run(kPieces, [&](int i) {
        if (i == 0) {
            waiter = std::thread([&] {
                other = std::this_thread::get_id();
                pool.Help();
            });
        } else if (std::this_thread::get_id() != other.load()) {
            while (byOther.load() == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        runs[static_cast<std::size_t>(i)].fetch_add(1);
        if (std::this_thread::get_id() == other.load()) byOther.fetch_add(1);
    });
    waiter.join();
    EXPECT_GT(byOther.load(), 0);
    for (int i = 0; i < kPieces; ++i) ASSERT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << i;
}

}  // namespace
}  // namespace teavora::engine
