#pragma once
#include "platform/engine/Behaviour.h"

namespace teavora::ui {

// Scales a canvas from its reference resolution to the screen, matching width (0) or height
// (1) or a blend.
class CanvasScaler : public engine::Behaviour {
  public:
    float referenceWidth = 1080;
    float referenceHeight = 1920;
    float matchWidthOrHeight = 0.5f;
};

}  // namespace teavora::ui
