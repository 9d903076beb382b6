/*
 * A new size only marks the shape as changed; the box is made when the world calls BuildShapes.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/physics/ShapeBuilder.h"

namespace teavora::physics {

void BoxCollider2D::SetSize(engine::Vector2 size) {
    if (size == size_) return;
    size_ = size;
    MarkShapeChanged();
}

void BoxCollider2D::BuildShapes(ShapeBuilder& builder) const {
    builder.AddBox({0, 0}, size_);
}

}  // namespace teavora::physics
