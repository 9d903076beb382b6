#pragma once
#include "platform/physics/Collider2D.h"

namespace teavora::physics {

// An axis-aligned box in the object's local space, centred on `offset`.
class BoxCollider2D : public Collider2D {
  public:
    engine::Vector2 size() const { return size_; }
    void SetSize(engine::Vector2 size);

  protected:
    void BuildShapes(ShapeBuilder& builder) const override;

  private:
    engine::Vector2 size_{1, 1};
};

}  // namespace teavora::physics
