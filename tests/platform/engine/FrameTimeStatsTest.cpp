/*
 * Adds the samples 1 to 100 ms in falling order and checks nearest-rank percentiles, where 0.9
 * picks the 90th smallest, 90 ms, and 0 the smallest; no samples give 0, and Reset brings the
 * count back to 0.
 */
#include "platform/engine/FrameTimeStats.h"

#include <gtest/gtest.h>

namespace teavora::engine {
namespace {

TEST(FrameTimeStats, NearestRankPercentilesAndSummary) {
    FrameTimeStats stats;
    EXPECT_EQ(stats.Percentile(0.5), 0);
    for (int ms = 100; ms >= 1; --ms) stats.Add(ms / 1000.0);  // 1..100 ms, in any order
    EXPECT_DOUBLE_EQ(stats.Percentile(0.5), 0.050);
    EXPECT_DOUBLE_EQ(stats.Percentile(0.9), 0.090);
    EXPECT_DOUBLE_EQ(stats.Percentile(0.99), 0.099);
    EXPECT_DOUBLE_EQ(stats.Percentile(1), 0.100);
    EXPECT_DOUBLE_EQ(stats.Percentile(0), 0.001);
    EXPECT_EQ(stats.Summary(),
              "100 frames: p50 50.00 ms, p90 90.00 ms, p99 99.00 ms, max 100.00 ms");
    stats.Reset();
    EXPECT_EQ(stats.count(), 0u);
}

}  // namespace
}  // namespace teavora::engine
