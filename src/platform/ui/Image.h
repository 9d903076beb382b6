#pragma once
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector.h"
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

// Marks its object's SpriteRenderer as a mask shape rather than a picture: the renderer's
// rotated rectangle (size, pivot, the object's world transform) is where pictures with
// VisibleInsideMask show. The mask itself is never drawn.
class SpriteMask : public engine::Behaviour {};

}  // namespace teavora::ui
