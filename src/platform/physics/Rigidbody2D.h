#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector.h"

class b2Body;

namespace teavora::physics {

class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

// A rigid body for the colliders on the same object. Dynamic bodies are moved by the physics
// world and write their pose back to the object's transform after each step; kinematic and
// static ones follow the transform. The settings may be changed at any time; they reach Box2D at
// once when the body exists (between OnEnable and OnDisable) and when it is created otherwise.
class Rigidbody2D : public engine::Behaviour {
  public:
    static constexpr float kDefaultMass = 1.0f;
    static constexpr float kMinimumMass = 0.0001f;  // a dynamic body needs a positive mass

    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    BodyType bodyType() const { return bodyType_; }
    void SetBodyType(BodyType type);

    // The mass as set, whatever the colliders' areas; the moment of inertia follows the shapes
    // scaled to this mass. Values below kMinimumMass are raised to it.
    float mass() const { return mass_; }
    void SetMass(float mass);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    // Linear velocity in metres per second, angular velocity in degrees per second.
    engine::Vector2 velocity() const;
    void SetVelocity(engine::Vector2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // Continuous collision against other moving bodies (Box2D's bullet flag). Off by default: it
    // is the largest cost with many pieces; turn it on only for bodies that would tunnel.
    bool continuousCollision() const { return continuous_; }
    void SetContinuousCollision(bool on);

    float linearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void SetAngularDamping(float damping);

    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // A body at rest falls asleep; any force, velocity or gravity change wakes it.
    bool IsAwake() const;
    void WakeUp();
    // A force in newtons at the centre of mass, for the next step.
    void AddForce(engine::Vector2 force);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    void ApplySettings();
    // The body, for a setting to reach it: the world steps even if every body sleeps.
    b2Body& Changed();

    BodyType bodyType_ = BodyType::Dynamic;
    float mass_ = kDefaultMass;
    float gravityScale_ = 1.0f;
    engine::Vector2 velocity_;  // kept while there is no body
    float angularVelocity_ = 0;
    bool continuous_ = false;
    float linearDamping_ = 0;
    float angularDamping_ = 0;
    bool freezeRotation_ = false;

    PhysicsWorld* world_ = nullptr;  // set while attached
    b2Body* body_ = nullptr;
    std::size_t index_ = 0;  // place in the world's body list (its record there)
};

}  // namespace teavora::physics
