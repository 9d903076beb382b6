#pragma once
#include "platform/physics/Collider2D.h"

namespace teavora::physics {

enum class CapsuleDirection { Vertical, Horizontal };

// A stadium shape filling `size` around `offset`: round ends along `direction`, their diameter
// the size across it. When the size along the direction is no longer than across, it is a
// circle of that diameter.
class CapsuleCollider2D : public Collider2D {
  public:
    engine::Vector2 size() const { return size_; }
    void SetSize(engine::Vector2 size);
    CapsuleDirection direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction);

  protected:
    void BuildShapes(ShapeBuilder& builder) const override;

  private:
    engine::Vector2 size_{0.5f, 1.0f};
    CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

}  // namespace teavora::physics
