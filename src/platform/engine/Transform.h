#pragma once
#include "platform/engine/Vector.h"

namespace teavora::engine {

class GameObject;

// Position, z rotation and scale of a scene object relative to its parent. The game is 2D with a
// depth: rotation is about the screen's z axis only, in degrees. World values are computed up the
// parent chain on demand, so setting a parent's transform moves every descendant at once.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;
    int childCount() const;
    Transform& GetChild(int index) const;

    Vector3 localPosition;
    float localRotationZ = 0;  // degrees
    Vector3 localScale{1, 1, 1};

    Vector3 position() const;
    void SetPosition(Vector3 world);
    // World z rotation in degrees, normalised to [0, 360).
    float eulerZ() const;
    void SetEulerZ(float worldDegrees);
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

  private:
    GameObject* owner_;
};

}  // namespace teavora::engine
