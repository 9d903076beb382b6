#pragma once
#include <cstdint>

#include "platform/engine/Vector.h"

namespace teavora::engine {

class GameObject;

// Position, z rotation and scale of a scene object relative to its parent. The game is 2D with a
// depth: rotation is about the screen's z axis only, in degrees. World values are computed up the
// parent chain on demand, so setting a parent's transform moves every descendant at once.
//
// The local values change only through their setters, so that poseStamp() can tell a reader
// that follows the object every frame (the physics) whether anything moved it.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const { return parent_; }
    int childCount() const;
    Transform& GetChild(int index) const;

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 local);
    float localRotationZ() const { return localRotationZ_; }  // degrees
    void SetLocalRotationZ(float degrees);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);

    // Changes whenever the world values may have: a local value changed here or on an ancestor,
    // or the object moved to another parent. Two equal readings of one transform mean its world
    // values are the same. Costs a walk up the parent chain, without arithmetic.
    // Inline, with pose(): the physics reads both for every object it follows, each step.
    std::uint64_t poseStamp() const {
        std::uint64_t stamp = changes_;
        for (const Transform* p = parent_; p; p = p->parent_) stamp += p->changes_;
        return stamp;
    }
    // The world position and z rotation, as position() and eulerZ() give them, computed again only
    // when poseStamp() changed since the last call.
    struct Pose {
        Vector3 position;
        float eulerZ = 0;
    };
    const Pose& pose() const { return pose(poseStamp()); }
    // The same, given poseStamp() as just read (a reader that compares stamps first).
    const Pose& pose(std::uint64_t stamp) const {
        if (stamp != poseSeenAt_) ComputePose(stamp);
        return pose_;
    }
    // Called by GameObject just before the object moves to another parent.
    void ParentChanging();

    Vector3 position() const;
    void SetPosition(Vector3 world);
    // World z rotation in degrees, normalised to [0, 360).
    float eulerZ() const;
    void SetEulerZ(float worldDegrees);
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

  private:
    friend class GameObject;  // keeps parent_ with the object's parent
    void Changed() { ++changes_; }
    void ComputePose(std::uint64_t stamp) const;
    // A point of this transform's local space in its parent's (one level of TransformPoint).
    Vector3 ToParent(Vector3 local) const;

    // First and together, what writing a world pose reads and writes (the physics does it for
    // every moving piece each step): the parent, the change count, the local position and
    // rotation.
    Transform* parent_ = nullptr;  // the parent object's transform, or none at the roots
    // Counts this transform's own changes; poseStamp() is the sum of these up the chain. A new
    // parent lifts it above the sum it had under the old one, so the stamp only ever grows.
    std::uint64_t changes_ = 0;
    Vector3 localPosition_;
    float localRotationZ_ = 0;
    GameObject* owner_;
    Vector3 localScale_{1, 1, 1};
    mutable std::uint64_t poseSeenAt_ = UINT64_MAX;  // the stamp pose_ was computed at
    mutable Pose pose_;
};

}  // namespace teavora::engine
