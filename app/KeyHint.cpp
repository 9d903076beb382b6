#include "app/KeyHint.h"

#include <algorithm>

namespace teavora::app {

namespace {
// The top bar's buttons take the outer 17% of the width on each side (at their design size and
// inset); the hint keeps inside the rest.
constexpr float kSideShare = 0.2f;
constexpr float kHeightShare = 0.06f;  // room for the hint on two lines
constexpr float kMinHeight = 30;
constexpr float kTopMarginShare = 0.005f;
}  // namespace

desktop::Quad KeyHint::Area(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float barHeight = std::max(kMinHeight, h * kHeightShare);
    return desktop::Quad::Rect(w * kSideShare, h * kTopMarginShare, w * (1 - 2 * kSideShare),
                               barHeight);
}

}  // namespace teavora::app
