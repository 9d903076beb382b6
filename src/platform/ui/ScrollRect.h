#pragma once
#include <algorithm>

#include "platform/engine/Behaviour.h"

namespace teavora::ui {

// A scrolling list. Normalized positions run from 0 (bottom / left) to 1 (top / right); values
// outside are kept as given (like an overscroll) but the view shows the clamped position.
class ScrollRect : public engine::Behaviour {
  public:
    bool horizontal = false;
    bool vertical = true;
    float verticalNormalizedPosition = 1;
    float horizontalNormalizedPosition = 0;
    float shownVertical() const { return std::clamp(verticalNormalizedPosition, 0.0f, 1.0f); }
};

}  // namespace teavora::ui
