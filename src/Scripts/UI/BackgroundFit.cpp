/*
 * Sets the background rectangle's aspect to the larger of the art's and the screen's.
 */
#include "Scripts/UI/BackgroundFit.h"

#include <algorithm>

#include "Scripts/UI/ScreenSize.h"
#include "platform/engine/GameObject.h"

void BackgroundFit::Fit() {
    const teavora::ui::Screen screen = ScreenSize::Of(*this);
    if (!rect) rect = gameObject().GetComponent<teavora::ui::RectTransform>();
    if (!rect || screen.width <= 0 || screen.height <= 0) return;
    const float screenAspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    // With art at 0.5625, a 1080x2400 screen (0.45) keeps 0.5625, while a 1600x2000 one (0.8)
    // takes 0.8.
    rect->aspectRatio = std::max(artAspect, screenAspect);
}
