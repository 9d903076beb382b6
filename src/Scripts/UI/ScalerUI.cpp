/*
 * Picks whether a canvas scaler fits width or height by comparing the screen's size with the
 * design size.
 */
#include "Scripts/UI/ScalerUI.h"

#include "Scripts/UI/ScreenSize.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasScaler.h"

namespace {
constexpr float kMatchWidth = 0;
constexpr float kMatchHeight = 1;
}  // namespace

void ScalerUI::Awake() {
    Fit();
}

void ScalerUI::Fit() {
    const teavora::ui::Screen screen = ScreenSize::Of(*this);
    curWid = static_cast<float>(screen.width);
    curHei = static_cast<float>(screen.height);
    const float widthRatio = curWid / baseWidth;
    const float heightRatio = curHei / baseHeight;
    // With the 1080x1920 base, a 1080x2400 screen gives 1.0 against 1.25 and fits the width;
    // 1536x2048 gives 1.42 against 1.07 and fits the height. Equal ratios take the width.
    const float match = widthRatio > heightRatio ? kMatchHeight : kMatchWidth;
    ratio = match;
    if (!scaler) scaler = gameObject().GetComponent<teavora::ui::CanvasScaler>();
    if (scaler) scaler->matchWidthOrHeight = match;
}
