/*
 * Fits the object's rectangle to the screen's safe area on waking. Awake looks up the rectangle
 * before Fit, which turns the area into anchors.
 */
#include "Scripts/UI/SafeArea.h"

#include "Scripts/UI/ScreenSize.h"
#include "platform/engine/GameObject.h"

void SafeArea::Awake() {
    rect = gameObject().GetComponent<teavora::ui::RectTransform>();
    Fit();
}

void SafeArea::Fit() {
    const teavora::ui::Screen screen = ScreenSize::Of(*this);
    safeArea = screen.safeArea;
    minAnchor = {safeArea.x, safeArea.y};
    maxAnchor = {safeArea.x + safeArea.width, safeArea.y + safeArea.height};
    const auto width = static_cast<float>(screen.width);
    const auto height = static_cast<float>(screen.height);
    minAnchor.x /= width;
    maxAnchor.x /= width;
    // Anchors are fractions of the parent: an area from 96, 2304 high, on a 2400-high screen gives
    // 0.04 and 1.
    minAnchor.y /= height;
    maxAnchor.y /= height;
    if (!rect) {
        log().Error("SafeArea: " + gameObject().name() + " has no rectangle to fit");
        return;
    }
    rect->anchorMin = minAnchor;
    rect->anchorMax = maxAnchor;
}
