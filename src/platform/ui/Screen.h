#pragma once
#include "platform/ui/RectTransform.h"

namespace teavora::ui {

// The screen the game is shown on, in pixels, with its safe area (the part not covered by
// notches and rounded corners), origin bottom-left.
struct Screen {
    int width = 1080;
    int height = 1920;
    RectTransform::Rect safeArea{0, 0, 1080, 1920};
};

}  // namespace teavora::ui
