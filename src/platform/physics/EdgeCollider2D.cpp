/*
 * Keeps a chain of points and gives the builder one edge for each neighbouring pair.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/physics/ShapeBuilder.h"

namespace teavora::physics {
namespace {
constexpr float kDefaultHalfLength = 0.5f;  // a fresh edge is one metre long, on the x axis
}

EdgeCollider2D::EdgeCollider2D() : points_{{-kDefaultHalfLength, 0}, {kDefaultHalfLength, 0}} {}

// There is no equality check: setting the same points again still marks the shape for a rebuild.
void EdgeCollider2D::SetPoints(std::vector<engine::Vector2> points) {
    points_ = std::move(points);
    MarkShapeChanged();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
    if (radius == edgeRadius_) return;
    edgeRadius_ = radius;
    MarkShapeChanged();
}

void EdgeCollider2D::BuildShapes(ShapeBuilder& builder) const {
    // Three points give two edges; an empty chain or a single point adds none.
    for (std::size_t i = 1; i < points_.size(); ++i) {
        builder.AddEdge(points_[i - 1], points_[i], edgeRadius_);
    }
}

}  // namespace teavora::physics
