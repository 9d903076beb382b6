/*
 * Keeps a polygon's outline as object-local points and hands them to the shape builder when
 * fixtures are built.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/physics/ShapeBuilder.h"

namespace teavora::physics {
namespace {
constexpr float kDefaultHalfSide = 0.5f;  // a fresh polygon is a one-metre square
}

// Corners run counter-clockwise from (-0.5, -0.5).
PolygonCollider2D::PolygonCollider2D()
    : points_{{-kDefaultHalfSide, -kDefaultHalfSide},
              {kDefaultHalfSide, -kDefaultHalfSide},
              {kDefaultHalfSide, kDefaultHalfSide},
              {-kDefaultHalfSide, kDefaultHalfSide}} {}

void PolygonCollider2D::SetPoints(std::vector<engine::Vector2> points) {
    points_ = std::move(points);
    // Existing fixtures still have the old outline; without this mark they would keep it.
    MarkShapeChanged();
}

void PolygonCollider2D::BuildShapes(ShapeBuilder& builder) const {
    builder.AddPolygon(points_);
}

}  // namespace teavora::physics
