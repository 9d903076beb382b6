/*
 * Gives the builder one disc at the local origin; a new radius takes effect when the world
 * rebuilds the shape.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/physics/ShapeBuilder.h"

namespace teavora::physics {

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    MarkShapeChanged();
}

void CircleCollider2D::BuildShapes(ShapeBuilder& builder) const {
    builder.AddCircle({0, 0}, radius_);
}

}  // namespace teavora::physics
