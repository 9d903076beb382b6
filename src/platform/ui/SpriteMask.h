#pragma once
#include "platform/engine/Behaviour.h"

namespace teavora::ui {

// Marks its object's SpriteRenderer as a mask shape rather than a picture: the renderer's
// rotated rectangle (size, pivot, the object's world transform) is where pictures with
// VisibleInsideMask show. The mask itself is never drawn.
class SpriteMask : public engine::Behaviour {};

}  // namespace teavora::ui
