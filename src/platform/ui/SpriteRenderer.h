#pragma once
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector.h"
#include "platform/ui/Color.h"

namespace teavora::ui {

// A world-space picture (the drink in the cup, topping pieces, the background).
class SpriteRenderer : public engine::Behaviour {
  public:
    enum class MaskInteraction { None, VisibleInsideMask };
    std::string sprite;
    Color color;
    float width = 1, height = 1;  // world units
    // The point of the picture at the object's position, as a fraction of its size.
    engine::Vector2 pivot{0.5f, 0.5f};
    int sortingOrder = 0;
    bool flipX = false;
    // VisibleInsideMask: drawn only where some active SpriteMask covers it (the liquid).
    MaskInteraction maskInteraction = MaskInteraction::None;
};

}  // namespace teavora::ui
