/*
 * Collects frame times in seconds and reports them in milliseconds, sorting a copy partly for each
 * percentile asked.
 */
#include "platform/engine/FrameTimeStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace teavora::engine {

double FrameTimeStats::Percentile(double share) const {
    if (times_.empty()) return 0;
    std::vector<double> sorted = times_;
    // Nearest rank: the smallest time that at least `share` of the frames stay within.
    const double rank = std::ceil(std::clamp(share, 0.0, 1.0) * double(sorted.size()));
    // Turns the rank, counted from 1, into an index. With 5 frames, share 0.5 gives 2.5, rank 3,
    // index 2; share 0 gives rank 0, raised to 1, so the smallest time.
    const std::size_t at = std::max<std::size_t>(1, std::size_t(rank)) - 1;
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(at), sorted.end());
    return sorted[at];
}

std::string FrameTimeStats::Summary() const {
    constexpr double kMs = 1000;
    char text[160];
    std::snprintf(text, sizeof text,
                  "%zu frames: p50 %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms", times_.size(),
                  Percentile(0.5) * kMs, Percentile(0.9) * kMs, Percentile(0.99) * kMs,
                  Percentile(1) * kMs);
    return text;
}

}  // namespace teavora::engine
