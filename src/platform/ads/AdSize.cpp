/*
 * Computes an anchored adaptive banner's size from the width and screen height in dp.
 */
#include "platform/ads/AdSize.h"

#include <algorithm>

namespace teavora::ads {
namespace {
constexpr int kAdaptiveMinHeightDp = 50;
constexpr int kAdaptiveMaxHeightDp = 90;
constexpr double kAdaptiveMaxScreenShare = 0.15;
}  // namespace

AdSize AdSize::AnchoredAdaptive(int widthDp, int screenHeightDp) {
    const int share = static_cast<int>(screenHeightDp * kAdaptiveMaxScreenShare);
    // A 640 dp screen gives a share of 96, cut to 90; 400 gives 60; 300 gives 45, raised to 50.
    const int height = std::max(kAdaptiveMinHeightDp, std::min(share, kAdaptiveMaxHeightDp));
    // A negative width becomes 0, so kFullWidth must be resolved before the call.
    return {std::max(0, widthDp), height, Type::AnchoredAdaptive};
}

}  // namespace teavora::ads
