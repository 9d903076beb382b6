/*
 * Ties a collider's life to the scene's physics world: enabling attaches it, disabling detaches it
 * and delivers its trigger exits. Setting changes meet in one dirty mark that the world clears
 * when it builds the shape.
 */
#include "platform/physics/Collider2D.h"

#include "platform/engine/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace teavora::physics {

// Detaching clears world_, so this acts only on a collider destroyed while attached, and no exit
// callbacks run.
Collider2D::~Collider2D() {
    if (world_) world_->Forget(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    MarkShapeChanged();
}

void Collider2D::SetOffset(engine::Vector2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    MarkShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    if (friction == friction_) return;
    friction_ = friction;
    MarkShapeChanged();
}

void Collider2D::SetBounciness(float bounciness) {
    if (bounciness == bounciness_) return;
    bounciness_ = bounciness;
    MarkShapeChanged();
}

void Collider2D::MarkShapeChanged() {
    shapeDirty_ = true;
    // The world raises its own flag as well; without it the step would not look for dirty
    // colliders.
    if (world_) world_->MarkShapeChanged(*this);
}

void Collider2D::OnEnable() {
    PhysicsWorld* world = scene().FindService<PhysicsWorld>();
    if (!world) {
        log().Error("Collider on '" + gameObject().name() + "' has no physics world to join");
        return;
    }
    world->Attach(*this);
}

void Collider2D::OnDisable() {
    if (world_) world_->Detach(*this, true);
}

}  // namespace teavora::physics
