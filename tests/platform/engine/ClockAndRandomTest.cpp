/*
 * Checks the two sources of change a scene leans on, random numbers and the clock. The random
 * tests compare generators with equal and different seeds, then draw many values to see that
 * floats come close to both ends of their range and integers leave out the top. The calendar tests
 * feed the parser accepted and rejected texts, then put one calendar through simulated time and
 * back to the machine's clock. A parse result is tested as a bool before it is dereferenced.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Calendar.h"
#include "platform/engine/Random.h"

namespace teavora::engine {
namespace {

TEST(SceneRandom, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    std::vector<float> fromA, fromB, fromC;
    for (int i = 0; i < 16; ++i) {
        fromA.push_back(a.Range(0.0f, 1.0f));
        fromB.push_back(b.Range(0.0f, 1.0f));
        fromC.push_back(c.Range(0.0f, 1.0f));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
    // By now a and b have each made 16 draws; seeding both again must restart them on one shared
    // sequence.
    a.Seed(7);
    b.Seed(7);
    EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(SceneRandom, RangesStayWithinAndReachBothEnds) {
    Random r(1);
    constexpr int kDraws = 20000;
    // Both start outside the range on the far side, so the first draw replaces them.
    float low = 10, high = -10;
    bool intLow = false, intHigh = false;
    for (int i = 0; i < kDraws; ++i) {
        const float f = r.Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
        low = std::min(low, f);
        high = std::max(high, f);
        const int n = r.Range(-1, 2);  // -1, 0 or 1: the top is left out
        ASSERT_GE(n, -1);
        ASSERT_LT(n, 2);
        intLow |= n == -1;
        intHigh |= n == 1;
    }
    // The outer 0.01 of a range 5 wide is 1 part in 500, so about 40 of 20000 even draws should
    // land there.
    EXPECT_LT(low, -1.99f);
    EXPECT_GT(high, 2.99f);
    EXPECT_TRUE(intLow && intHigh);
    EXPECT_EQ(r.Range(5, 5), 5) << "an empty integer range gives its bottom";
    EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
}

TEST(SceneCalendar, ParsesLocalDateTimesAndRejectsTheRest) {
    for (const char* good : {"2026-12-22T10:30:00", "2026-12-22 10:30", "2026-12-22T10:30",
                             "2024-02-29 23:59:59", "2026-01-01T00:00:00"}) {
        EXPECT_TRUE(Calendar::ParseLocal(good)) << good;
    }
    for (const char* bad : {"",
                            "garbage",
                            "2026-12-22",
                            "2026-13-01 10:00",
                            "2026-00-10 10:00",
                            "2026-12-32 10:00",
                            "2026-02-29 10:00",
                            "2026-04-31 10:00",
                            "2026-12-22 24:00",
                            "2026-12-22 10:60",
                            "2026-12-22 10:30:60",
                            "2026-12-22T10:30x",
                            "2026-12-22T10:30:",
                            "2026-12-22T10:30:00Z",
                            "2026-12-22X10:30",
                            "2026-1-22 10:30",
                            "26-12-22 10:30",
                            " 2026-12-22 10:30",
                            "2026-12-22 -1:30",
                            "2026-12-22 10:3"}) {
        EXPECT_FALSE(Calendar::ParseLocal(bad)) << '"' << bad << '"';
    }
}

TEST(SceneCalendar, SimulatedClockMovesOnlyWithAdvance) {
    Calendar calendar;
    const auto start = Calendar::ParseLocal("2026-12-22T10:30:00");
    ASSERT_TRUE(start);
    calendar.Simulate(*start);
    EXPECT_TRUE(calendar.simulated());
    EXPECT_EQ(calendar.NowUtc(), *start);
    EXPECT_EQ(calendar.LocalDateTimeText(), "2026-12-22 10:30:00") << "local in, local out";
    // 13.5 hours after 10:30 is exactly midnight, so the local date has just turned to the 23rd.
    calendar.Advance(13.5 * 3600);
    EXPECT_EQ(calendar.NowUtc() - *start, std::chrono::seconds(13 * 3600 + 1800));
    EXPECT_EQ(calendar.LocalDateText(), "2026-12-23");
    calendar.UseSystemClock();
    EXPECT_FALSE(calendar.simulated());
    calendar.Advance(3600);  // ignored on the machine's clock
    // The two clock readings are taken at slightly different moments, so they are compared within
    // a minute, not for equality.
    EXPECT_LT(std::chrono::abs(calendar.NowUtc() - std::chrono::system_clock::now()),
              std::chrono::minutes(1));
}

}  // namespace
}  // namespace teavora::engine
