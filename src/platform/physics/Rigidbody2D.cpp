/*
 * Keeps a rigid body's settings in members and mirrors them into a Box2D body while one exists.
 * Enabling joins the scene's PhysicsWorld and disabling leaves it; that world, a friend class, is
 * what sets world_ and body_. Setters store the value first and pass it on if there is a body, so
 * a value set while disabled is not lost. The velocity getters prefer the body, because the
 * simulation changes the velocity there.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>
#include <algorithm>
#include <numbers>

#include "platform/engine/Scene.h"
#include "platform/physics/Box2DBodyType.h"
#include "platform/physics/PhysicsWorld.h"

namespace teavora::physics {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->Forget(*this);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld* world = scene().FindService<PhysicsWorld>();
    if (!world) {
        log().Error("Rigidbody2D on '" + gameObject().name() + "' has no physics world to join");
        return;
    }
    world->Attach(*this);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->Detach(*this);
}

// Callers test body_ alone, so a non-null body_ must imply a non-null world_.
b2Body& Rigidbody2D::Changed() {
    world_->SolidsChanged();
    return *body_;
}

// The mass is not among these settings; it goes through the world's ApplyMass.
void Rigidbody2D::ApplySettings() {
    body_->SetType(ToBox2D(bodyType_));
    body_->SetGravityScale(gravityScale_);
    body_->SetLinearDamping(linearDamping_);
    body_->SetAngularDamping(angularDamping_);
    body_->SetFixedRotation(freezeRotation_);
    body_->SetBullet(continuous_);
    // The velocities come last: Box2D ignores them on a static body, so the type must be in place,
    // and a change of fixed rotation zeroes the angular velocity.
    body_->SetLinearVelocity(b2Vec2(velocity_.x, velocity_.y));
    body_->SetAngularVelocity(angularVelocity_ * kDegToRad);
}

void Rigidbody2D::SetBodyType(BodyType type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    if (!body_) return;
    body_->SetType(ToBox2D(type));  // recomputes the mass from the shapes
    world_->TypeChanged(*this);
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = std::max(mass, kMinimumMass);
    if (body_) world_->ApplyMass(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) Changed().SetGravityScale(scale);
}

engine::Vector2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    const b2Vec2& v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(engine::Vector2 velocity) {
    velocity_ = velocity;
    if (body_) Changed().SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) Changed().SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::SetContinuousCollision(bool on) {
    continuous_ = on;
    if (body_) Changed().SetBullet(on);
}

void Rigidbody2D::SetLinearDamping(float damping) {
    linearDamping_ = damping;
    if (body_) Changed().SetLinearDamping(damping);
}

void Rigidbody2D::SetAngularDamping(float damping) {
    angularDamping_ = damping;
    if (body_) Changed().SetAngularDamping(damping);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    Changed().SetFixedRotation(freeze);  // recomputes the mass from the shapes
    // Must follow SetFixedRotation, which replaces the mass with one computed from shape
    // densities; otherwise mass_ would no longer hold on the body.
    world_->ApplyMass(*this);
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_) Changed().SetAwake(true);
}

void Rigidbody2D::AddForce(engine::Vector2 force) {
    // Without a body the force is dropped, not stored for later.
    if (body_) Changed().ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

}  // namespace teavora::physics
