#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"

class b2Body;
class b2Fixture;

namespace teavora::physics {

class PhysicsWorld;
class Rigidbody2D;
class ShapeBuilder;
class TriggerReceiver;

// The common part of every collider. A collider belongs to the Rigidbody2D on its own object;
// without one it forms a static body that follows its object's transform. Shapes are given in
// the object's local space, moved by `offset` and scaled by the object's scale (read whenever the
// shape is built: on enable, after any change of its settings, and after a screen change, which
// may have rescaled the object through the screen fitting).
//
// Changing a setting at run time rebuilds the shape before the next physics step. Hiding the
// object (or disabling the collider) ends its trigger contacts at once and removes its shape;
// showing it again builds it anew. The other side of a trigger contact reads `tag()`.
class Collider2D : public engine::Behaviour {
  public:
    static constexpr float kDefaultFriction = 0.4f;

    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    engine::Vector2 offset() const { return offset_; }
    void SetOffset(engine::Vector2 offset);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    // Restitution: 0 stops dead, 1 bounces back at full speed.
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    const std::string& tag() const { return gameObject().tag(); }
    bool CompareTag(std::string_view tag) const { return gameObject().tag() == tag; }
    // The body this collider is part of, or nullptr when it forms its own static body.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }

  protected:
    // Adds this collider's shapes in object-local units; the builder applies offset and scale.
    virtual void BuildShapes(ShapeBuilder& builder) const = 0;
    // Call when a shape setting changed: the shape is rebuilt before the next step.
    void MarkShapeChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnScreenChanged() override { MarkShapeChanged(); }

  private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    engine::Vector2 offset_;
    float friction_ = kDefaultFriction;
    float bounciness_ = 0;
    bool shapeDirty_ = false;

    PhysicsWorld* world_ = nullptr;  // set while attached
    std::uint32_t id_ = 0;           // fresh on every attach; orders trigger pairs
    std::size_t index_ = 0;          // place in the world's collider list
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body, when there is no rigid body
    std::vector<b2Fixture*> fixtures_;
    // The trigger receivers on this object, found again when its behaviour count changes.
    std::vector<TriggerReceiver*> receivers_;
    std::size_t receiversSeenAt_ = SIZE_MAX;  // the behaviour count they were found at
    // A trigger: its place in the world's trigger list, whether it has receivers, and for each
    // collider (by its place in the world's list) whether a contact with it could matter (see
    // PhysicsWorld::RefreshInterest).
    std::size_t triggerIndex_ = 0;
    std::size_t boxFirst_ = 0;  // its first shape box in the world's list at this step
    std::size_t boxCount_ = 0;  // and how many: one per child of each of its shapes
    // Changes (to a value never used before) whenever its own body is made or moved, and the
    // stamp its boxes were computed at (0: not since their places were laid out).
    std::uint64_t poseStamp_ = 0;
    std::uint64_t boxStamp_ = 0;
    bool meetsSolids_ = true;    // some solid's contact could matter
    bool meetsTriggers_ = true;  // some other trigger's contact could matter
    bool hasReceivers_ = true;
    std::vector<char> reactsTo_;
    // Any collider: its object's tag when the world last worked out what could matter.
    std::string interestTag_;
};

}  // namespace teavora::physics
