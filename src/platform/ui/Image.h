#pragma once
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Color.h"

namespace teavora::ui {

// A UI picture: a named sprite (drawn in code from its name), a tint and a fill amount for
// radial or horizontal fills such as progress bars.
class Image : public engine::Behaviour {
  public:
    enum class Fill { None, Horizontal, Radial };
    std::string sprite;
    Color color;
    Fill fill = Fill::None;
    float fillAmount = 1;
    bool preserveAspect = true;
    bool raycastTarget = true;
};

// A world-space picture (the drink in the cup, topping pieces, the background).
class SpriteRenderer : public engine::Behaviour {
  public:
    std::string sprite;
    Color color;
    float width = 1, height = 1;  // world units
    int sortingOrder = 0;
    bool flipX = false;
};

}  // namespace teavora::ui
