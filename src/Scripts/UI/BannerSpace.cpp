/*
 * Turns the banner band's pixel height into the rectangle's bottom anchor, a fraction of the safe
 * area's height.
 */
#include "Scripts/UI/BannerSpace.h"

#include <algorithm>

#include "Scripts/UI/ScreenSize.h"
#include "platform/ads/AdStage.h"
#include "platform/engine/GameObject.h"

void BannerSpace::Awake() {
    rect = gameObject().GetComponent<teavora::ui::RectTransform>();
    Fit();
}

void BannerSpace::Fit() {
    const teavora::ui::Screen screen = ScreenSize::Of(*this);
    bandHeight = teavora::ads::AdStage::BannerBand(screen).height;
    if (!rect) {
        log().Error("BannerSpace: " + gameObject().name() + " has no rectangle to lift");
        return;
    }
    // At least 1, so an empty safe area cannot cause a division by zero.
    const float safeHeight = std::max(1.0f, screen.safeArea.height);
    // A 150 pixel band over a safe height of 2000 puts the bottom anchor at 0.075.
    rect->anchorMin = {0, std::clamp(bandHeight / safeHeight, 0.0f, 1.0f)};
    rect->anchorMax = {1, 1};
}
