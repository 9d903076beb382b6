/*
 * Checks that handles taken from a Lifetime turn false once the owner is renewed or destroyed, and
 * that a call wrapped by WhileAlive then does nothing. Handles are read after their owner is gone,
 * so the check must not depend on the owner's own storage. The last test races several threads on
 * one owner.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/engine/Lifetime.h"

namespace teavora::engine::testing {
namespace {

TEST(Lifetime, AHandleLivesUntilItsOwnerGoesOrStartsOver) {
    EXPECT_FALSE(Lifetime::Handle{}) << "a handle of nothing";
    auto owner = std::make_unique<Lifetime>();
    const Lifetime::Handle first = owner->handle();
    EXPECT_TRUE(first);

    owner->Renew();
    const Lifetime::Handle second = owner->handle();
    EXPECT_FALSE(first) << "taken before the renewal";
    EXPECT_TRUE(second);
    const Lifetime::Handle copy = second;

    owner.reset();
    EXPECT_FALSE(second);
    EXPECT_FALSE(copy);
}

TEST(Lifetime, WhileAliveRunsTheWrappedCallWithItsArgumentsOnlyWhileAlive) {
    std::optional<Lifetime> owner;
    owner.emplace();
    int sum = 0;
    // A call that got through after the renewal would make the sum 33, so a sum still at 3 shows
    // it was dropped.
    auto add = WhileAlive(owner->handle(), [&sum](int a, int b) { sum += a + b; });
    add(1, 2);
    EXPECT_EQ(sum, 3);
    owner->Renew();
    add(10, 20);
    EXPECT_EQ(sum, 3) << "renewed";
    auto later = WhileAlive(owner->handle(), [&sum](int a, int b) { sum += a * b; });
    owner.reset();
    later(10, 20);
    EXPECT_EQ(sum, 3) << "gone";
}

// Threads that take an owner's first handles at the same moment share one state: one renewal
// ends them all (ThreadSanitizer checks the making is published safely).
TEST(Lifetime, FirstHandlesTakenOnSeveralThreadsAtOnceShareOneState) {
    constexpr int kThreads = 8;
    constexpr int kOwners = 50;
    for (int round = 0; round < kOwners; ++round) {
        Lifetime owner;
        // Sized before the threads start, so each thread writes its own element and needs no lock.
        std::vector<Lifetime::Handle> handles(kThreads);
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back(
                [&owner, &handles, i] { handles[static_cast<std::size_t>(i)] = owner.handle(); });
        }
        // Joining orders the threads' writes before the reads and the renewal below.
        for (std::thread& thread : threads) thread.join();
        for (const Lifetime::Handle& handle : handles) ASSERT_TRUE(handle);
        owner.Renew();
        for (const Lifetime::Handle& handle : handles) ASSERT_FALSE(handle) << "round " << round;
    }
}

}  // namespace
}  // namespace teavora::engine::testing
