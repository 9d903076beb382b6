#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace teavora::physics {

// An open chain of segments through `points` (object-local, moved by `offset`). Each segment is
// solid from both sides, so a cup's chain holds pieces on its inside whichever way it is wound.
class EdgeCollider2D : public Collider2D {
  public:
    EdgeCollider2D();

    const std::vector<engine::Vector2>& points() const { return points_; }
    // Replaces the chain; needs at least two points to form a segment.
    void SetPoints(std::vector<engine::Vector2> points);
    // Thickness added around the segments, in metres.
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float radius);

  protected:
    void BuildShapes(ShapeBuilder& builder) const override;

  private:
    std::vector<engine::Vector2> points_;
    float edgeRadius_ = 0;
};

}  // namespace teavora::physics
