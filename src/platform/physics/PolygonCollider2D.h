#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace teavora::physics {

// A convex outline through `points` (object-local, moved by `offset`). A concave outline is
// simulated as its convex hull.
class PolygonCollider2D : public Collider2D {
  public:
    PolygonCollider2D();

    const std::vector<engine::Vector2>& points() const { return points_; }
    void SetPoints(std::vector<engine::Vector2> points);

  protected:
    void BuildShapes(ShapeBuilder& builder) const override;

  private:
    std::vector<engine::Vector2> points_;
};

}  // namespace teavora::physics
