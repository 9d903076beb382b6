#pragma once
#include "platform/physics/Collider2D.h"

namespace teavora::physics {

// A disc centred on `offset`; under a non-uniform scale the radius follows the larger axis.
class CircleCollider2D : public Collider2D {
  public:
    static constexpr float kDefaultRadius = 0.5f;

    float radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    void BuildShapes(ShapeBuilder& builder) const override;

  private:
    float radius_ = kDefaultRadius;
};

}  // namespace teavora::physics
