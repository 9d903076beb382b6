/*
 * Turns a size and a direction into builder shapes. The setters only mark the shape, and the world
 * calls BuildShapes later.
 */
#include "platform/physics/CapsuleCollider2D.h"

#include <cmath>

#include "platform/physics/ShapeBuilder.h"

namespace teavora::physics {

void CapsuleCollider2D::SetSize(engine::Vector2 size) {
    if (size == size_) return;
    size_ = size;
    MarkShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection direction) {
    if (direction == direction_) return;
    direction_ = direction;
    MarkShapeChanged();
}

void CapsuleCollider2D::BuildShapes(ShapeBuilder& builder) const {
    // Box2D has no capsule: a box between two discs makes the same outline.
    const bool vertical = direction_ == CapsuleDirection::Vertical;
    // Negative sizes count by their magnitude, which keeps the radius from going negative.
    const float along = std::abs(vertical ? size_.y : size_.x);
    const float across = std::abs(vertical ? size_.x : size_.y);
    const float radius = across / 2;
    // Equal lengths end here too: the box between the discs would have no length.
    if (along <= across) {
        builder.AddCircle({0, 0}, radius);
        return;
    }
    // A vertical capsule of 0.5 by 1.0 has radius 0.25, discs at y = 0.25 and -0.25, and a 0.5 by
    // 0.5 box between them.
    const float half = (along - across) / 2;
    const engine::Vector2 end = vertical ? engine::Vector2{0, half} : engine::Vector2{half, 0};
    builder.AddBox({0, 0}, vertical ? engine::Vector2{across, along - across}
                                    : engine::Vector2{along - across, across});
    builder.AddCircle(end, radius);
    builder.AddCircle(engine::Vector2{0, 0} - end, radius);
}

}  // namespace teavora::physics
