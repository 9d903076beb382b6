#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>
#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <string>

#include "platform/physics/Box2DBodyType.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/physics/ShapesTouch.h"
#include "platform/physics/TriggerReceiver.h"

namespace teavora::physics {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
constexpr float kFullTurn = 360.0f;
// How far the transform may drift from the pose written to it (float rounding through the
// parent chain) before it counts as the game moving the object.
constexpr float kMovedDistance = 1e-4f;  // metres
constexpr float kMovedAngle = 1e-3f;     // degrees
constexpr float kSolidDensity = 1.0f;
constexpr std::size_t kFetchAhead = 8;  // only the shapes' proportions matter: mass is set

float AngleGap(float a, float b) {
    const float d = std::fmod(std::abs(a - b), kFullTurn);
    return std::min(d, kFullTurn - d);
}

// Moves a body that follows its object's transform, only when the transform moved: teleporting
// a body makes Box2D look for new contacts. Tells whether it moved. `stamp`: the transform's
// poseStamp() as just read.
bool Follow(b2Body& body, const engine::Transform& transform, std::uint64_t stamp) {
    const engine::Transform::Pose& pose = transform.pose(stamp);  // computed again only if moved
    const Vector3 p = pose.position;
    const float angle = pose.eulerZ * kDegToRad;
    const b2Vec2& at = body.GetPosition();
    if (at.x == p.x && at.y == p.y && body.GetAngle() == angle) return false;
    body.SetTransform(b2Vec2(p.x, p.y), angle);
    return true;
}

bool Follow(b2Body& body, const engine::Transform& transform) {
    return Follow(body, transform, transform.poseStamp());
}

}  // namespace

// Box2D never pairs trigger fixtures: their contacts are the layer's own.
class PhysicsWorld::SensorFilter : public b2ContactFilter {
  public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        return b2ContactFilter::ShouldCollide(a, b);
    }
};

namespace {
// Whether a child shape of the trigger fixture `a` (its AABB `box`) overlaps any child of the
// solid fixture `b`.
bool ShapesOverlap(b2Fixture& a, int32 child, const b2AABB& box, b2Fixture& b) {
    const b2Transform& xfA = a.GetBody()->GetTransform();
    const b2Transform& xfB = b.GetBody()->GetTransform();
    for (int32 j = 0; j < b.GetShape()->GetChildCount(); ++j) {
        if (!b2TestOverlap(box, b.GetAABB(j))) continue;
        if (ShapesTouch(*a.GetShape(), child, xfA, *b.GetShape(), j, xfB)) return true;
    }
    return false;
}

// Whether `box` overlaps the box of any child of the solid fixture `b`.
bool AnyBoxOverlaps(const b2AABB& box, b2Fixture& b) {
    for (int32 j = 0; j < b.GetShape()->GetChildCount(); ++j) {
        if (b2TestOverlap(box, b.GetAABB(j))) return true;
    }
    return false;
}
}  // namespace

// Collects the solid colliders whose shapes overlap one trigger collider's shapes.
class PhysicsWorld::TriggerQuery : public b2QueryCallback {
  public:
    TriggerQuery(std::vector<Pair>& out, const std::vector<ColliderRecord>& colliders)
        : out_(&out), colliders_(&colliders) {}

    // `boxes` holds the trigger's shapes' boxes, fixture by fixture, child by child.
    void Run(const b2World& solids, Collider2D& trigger, const b2AABB* boxes) {
        self_ = &trigger;
        for (b2Fixture* f : trigger.fixtures_) {
            fixture_ = f;
            for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                child_ = child;
                aabb_ = *boxes++;
                solids.QueryAABB(this, aabb_);
            }
        }
    }

    bool ReportFixture(b2Fixture* other) override {
        const std::uintptr_t place = other->GetUserData().pointer;
        if (place == 0 || other->GetBody() == fixture_->GetBody()) return true;
        const std::size_t k = place - 1;
        if (k >= self_->reactsTo_.size() || !self_->reactsTo_[k]) return true;
        const ColliderRecord& c = (*colliders_)[k];
        // A trigger has a body of its own: parts of one rigid body still never pair.
        if (self_->rigidbody_ && c.collider->rigidbody_ == self_->rigidbody_) return true;
        if (!AnyBoxOverlaps(aabb_, *other)) return true;
        if (ShapesOverlap(*fixture_, child_, aabb_, *other)) {
            out_->push_back(MakePair(*self_, self_->id_, *c.collider, c.id));
        }
        return true;
    }

  private:
    std::vector<Pair>* out_;
    const std::vector<ColliderRecord>* colliders_;
    Collider2D* self_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    int32 child_ = 0;
    b2AABB aabb_{};
};

// ---------------------------------------------------------------- the world

PhysicsWorld::PhysicsWorld(engine::Scene& scene)
    : scene_(&scene),
      filter_(std::make_unique<SensorFilter>()),
      world_(std::make_unique<b2World>(b2Vec2(kDefaultGravity.x, kDefaultGravity.y))),
      triggerWorld_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    world_->SetContactFilter(filter_.get());
    scene.Provide<PhysicsWorld>(*this);
    scene.SetPhysicsStep([this](float dt) { Step(dt); });
    scene.AddTeardownHook(engine::WhileAlive(lifetime_.handle(), [this] {
        sceneGone_ = true;
        DetachEverything();
    }));
}

PhysicsWorld::~PhysicsWorld() {
    if (!sceneGone_) {
        scene_->SetPhysicsStep({});
        DetachEverything();
    }
}

void PhysicsWorld::DetachEverything() {
    // The b2World frees every body and fixture with itself; only the behaviours' links go here.
    for (const ColliderRecord& r : colliders_) {
        Collider2D* c = r.collider;
        c->world_ = nullptr;
        c->rigidbody_ = nullptr;
        c->ownBody_ = nullptr;
        c->fixtures_.clear();
    }
    for (const Body& b : bodies_) {
        b.rigidbody->world_ = nullptr;
        b.rigidbody->body_ = nullptr;
    }
    colliders_.clear();
    bodies_.clear();
    triggers_.clear();
    joinedSolids_.clear();
    touching_.clear();
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    if (gravity == gravity_) return;
    gravity_ = gravity;
    world_->SetGravity(b2Vec2(gravity.x, gravity.y));
    for (const Body& b : bodies_) {
        if (b.dynamic) b.body->SetAwake(true);
    }
}

std::size_t PhysicsWorld::bodyCount() const {
    return static_cast<std::size_t>(world_->GetBodyCount() + triggerWorld_->GetBodyCount());
}

// ---------------------------------------------------------------- attaching

void PhysicsWorld::Attach(Collider2D& c) {
    c.world_ = this;
    c.id_ = nextColliderId_++;
    c.index_ = colliders_.size();
    colliders_.push_back(ColliderRecord{.collider = &c,
                                        .ownBody = c.ownBody_,
                                        .id = c.id_,
                                        .transform = &c.transform(),
                                        .followedStamp = ColliderRecord::kNoStamp});
    // A solid joining changes only its own place in what could matter: see RefreshInterest.
    const bool interestCurrent = interestColliders_ == collidersChanged_;
    BuildShapes(c);
    if (interestCurrent && !c.isTrigger_) {
        interestColliders_ = collidersChanged_;
        joinedSolids_.push_back(&c);
        // What it is seen with; should either change before the interest is looked at, it is
        // worked out anew.
        ReceiversOf(c);
        c.interestTag_ = c.tag();
    }
}

void PhysicsWorld::Detach(Collider2D& c, bool deliverExits) {
    std::vector<Pair> ended;
    std::erase_if(touching_, [&](const Pair& p) {
        if (p.a != &c && p.b != &c) return false;
        ended.push_back(p);
        return true;
    });
    RemoveShapes(c);
    Collider2D* last = colliders_.back().collider;
    colliders_[c.index_] = colliders_.back();
    last->index_ = c.index_;
    for (b2Fixture* f : last->fixtures_) f->GetUserData().pointer = last->index_ + 1;
    colliders_.pop_back();
    ++collidersChanged_;
    c.world_ = nullptr;
    c.rigidbody_ = nullptr;
    if (!deliverExits) return;
    for (const Pair& p : ended) {
        if (p.enteredA) Notify(*p.a, *p.b, false);
        if (p.enteredB) Notify(*p.b, *p.a, false);
    }
}

void PhysicsWorld::Forget(Collider2D& c) {
    Detach(c, false);
}

void PhysicsWorld::Attach(Rigidbody2D& rb) {
    const Vector3 p = rb.transform().position();
    const float angle = rb.transform().eulerZ();
    b2BodyDef def;
    def.type = ToBox2D(rb.bodyType_);
    def.position.Set(p.x, p.y);
    def.angle = angle * kDegToRad;
    rb.body_ = world_->CreateBody(&def);
    rb.world_ = this;
    SolidsChanged();
    rb.index_ = bodies_.size();
    bodies_.push_back(Body{.rigidbody = &rb,
                           .body = rb.body_,
                           .transform = &rb.transform(),
                           .dynamic = rb.bodyType_ == BodyType::Dynamic,
                           .writePending = false,
                           .syncedPosition = {p.x, p.y},
                           .syncedAngle = angle,
                           .syncedZ = p.z,
                           .seenStamp = rb.transform().poseStamp(),
                           .writtenStamp = Body::kNoStamp});
    rb.ApplySettings();
    // Colliders enabled before the body formed static bodies of their own: move them onto it.
    for (const auto& b : rb.gameObject().behaviours()) {
        auto* c = dynamic_cast<Collider2D*>(b.get());
        if (c && c->world_ == this) BuildShapes(*c);
    }
    ApplyMass(rb);
}

void PhysicsWorld::Detach(Rigidbody2D& rb) {
    const b2Vec2 v = rb.body_->GetLinearVelocity();
    rb.velocity_ = {v.x, v.y};
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRadToDeg;
    std::vector<Collider2D*> stranded;
    for (const auto& b : rb.gameObject().behaviours()) {
        auto* c = dynamic_cast<Collider2D*>(b.get());
        if (c && c->rigidbody_ == &rb && LetGoOfBody(*c)) stranded.push_back(c);
    }
    RemoveBody(rb);
    // A collider that stays (only the body was disabled) carries on as a static body. When the
    // whole object is being hidden, its own OnDisable follows and there is nothing to rebuild.
    for (Collider2D* c : stranded) {
        if (c->isActiveAndEnabled()) {
            BuildShapes(*c);
        } else {
            MarkShapeChanged(*c);
        }
    }
}

void PhysicsWorld::Forget(Rigidbody2D& rb) {
    for (const ColliderRecord& r : colliders_) {
        if (r.collider->rigidbody_ == &rb && LetGoOfBody(*r.collider))
            MarkShapeChanged(*r.collider);
    }
    RemoveBody(rb);
}

bool PhysicsWorld::LetGoOfBody(Collider2D& c) {
    c.rigidbody_ = nullptr;
    if (c.ownBody_) {
        ++collidersChanged_;  // a trigger keeps its own body; it may pair with its old body's parts
        return false;
    }
    c.fixtures_.clear();  // they go with the body
    return true;
}

void PhysicsWorld::TypeChanged(Rigidbody2D& rb) {
    SolidsChanged();
    bodies_[rb.index_].dynamic = rb.bodyType_ == BodyType::Dynamic;
    ApplyMass(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    SolidsChanged();
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    bodies_[rb.index_] = bodies_.back();
    bodies_[rb.index_].rigidbody->index_ = rb.index_;
    bodies_.pop_back();
    rb.world_ = nullptr;
}

// ---------------------------------------------------------------- shapes and mass

void PhysicsWorld::BuildShapes(Collider2D& c) {
    RemoveShapes(c);
    SolidsChanged();
    Rigidbody2D* rb = c.gameObject().GetComponent<Rigidbody2D>();
    if (rb && (rb->world_ != this || !rb->body_)) rb = nullptr;
    b2Body* body = nullptr;
    if (c.isTrigger_) {
        // Triggers live apart, in a world of their own that Box2D never steps, on bodies
        // without a broad phase: the moving pieces' pair updates never meet them, and the layer
        // finds their contacts itself.
        const Vector3 p = c.transform().position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.enabled = false;
        def.position.Set(p.x, p.y);
        def.angle = c.transform().eulerZ() * kDegToRad;
        body = triggerWorld_->CreateBody(&def);
        SetOwnBody(c, body);
    } else if (rb) {
        body = rb->body_;
    } else {
        const Vector3 p = c.transform().position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x, p.y);
        def.angle = c.transform().eulerZ() * kDegToRad;
        body = world_->CreateBody(&def);
        SetOwnBody(c, body);
    }
    c.rigidbody_ = rb;
    if (c.ownBody_) Moved(c);
    if (c.isTrigger_) {
        c.triggerIndex_ = triggers_.size();
        triggers_.push_back(&c);
    }
    ++collidersChanged_;

    b2FixtureDef def;
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.isSensor = c.isTrigger_;
    def.density = c.isTrigger_ ? 0.0f : kSolidDensity;  // triggers weigh nothing
    def.userData.pointer = c.index_ + 1;                // its record's place, see ColliderRecord
    const Vector3 scale = c.transform().lossyScale();
    ShapeBuilder builder(*body, def, c.offset_, {scale.x, scale.y}, scene_->log(), c.fixtures_);
    c.BuildShapes(builder);
    c.shapeDirty_ = false;
    if (rb && !c.isTrigger_) ApplyMass(*rb);
}

void PhysicsWorld::RemoveShapes(Collider2D& c) {
    SolidsChanged();
    if (c.ownBody_ && c.ownBody_->GetWorld() == triggerWorld_.get()) {
        Collider2D* last = triggers_.back();
        triggers_[c.triggerIndex_] = last;
        last->triggerIndex_ = c.triggerIndex_;
        triggers_.pop_back();
    }
    if (c.ownBody_) {
        c.ownBody_->GetWorld()->DestroyBody(c.ownBody_);
        SetOwnBody(c, nullptr);
    } else if (c.rigidbody_ && c.rigidbody_->body_) {
        for (b2Fixture* f : c.fixtures_) c.rigidbody_->body_->DestroyFixture(f);
        ApplyMass(*c.rigidbody_);
    }
    c.fixtures_.clear();
}

void PhysicsWorld::SetOwnBody(Collider2D& c, b2Body* body) {
    c.ownBody_ = body;
    colliders_[c.index_].ownBody = body;
    colliders_[c.index_].followedStamp = ColliderRecord::kNoStamp;
    colliders_[c.index_].follows = true;  // until the interest is looked at again
}

void PhysicsWorld::MarkShapeChanged(Collider2D& c) {
    c.shapeDirty_ = true;
    shapesChanged_ = true;
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    if (!rb.body_ || rb.bodyType_ != BodyType::Dynamic) return;
    SolidsChanged();
    // The shapes give the centre and the spread of the mass; the game gives the mass itself.
    float shapeMass = 0;
    b2Vec2 center(0, 0);
    float inertia = 0;  // about the body's origin
    for (b2Fixture* f = rb.body_->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetDensity() <= 0) continue;
        b2MassData md;
        f->GetMassData(&md);
        shapeMass += md.mass;
        center += md.mass * md.center;
        inertia += md.I;
    }
    b2MassData data;
    data.mass = rb.mass_;
    data.center.SetZero();
    data.I = 0;
    if (shapeMass > 0) {
        center *= 1.0f / shapeMass;
        const float aboutCenter = (inertia - shapeMass * b2Dot(center, center)) / shapeMass;
        if (aboutCenter > 0) {
            data.center = center;
            data.I = rb.mass_ * (aboutCenter + b2Dot(center, center));
        }
    }
    rb.body_->SetMassData(&data);
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Step(float dt) {
    if (delivering_) return;  // a trigger callback cannot run the world again
    SyncBeforeStep();
    RefreshInterest();
    const bool stepped = !StepChangesNothing(dt);
    if (stepped) {
        world_->Step(dt, kVelocityIterations, kPositionIterations);
        solidsChanged_ = false;
        steppedDt_ = dt;
        // Only a step moves dynamic bodies: without one there is nothing to write back.
        WriteBack();
        FollowMovedTriggers();
    }
    // With no step, no body or trigger moved and no collider or activity changed, every pair
    // touches as it did after the last search, and none has an event owed.
    if (stepped || searchedPoses_ != poseClock_ || searchedColliders_ != collidersChanged_ ||
        searchedActivity_ != scene_->activityEpoch()) {
        FindTriggerPairs();
        DeliverTriggerEvents();
    }
}

bool PhysicsWorld::StepChangesNothing(float dt) const {
    // With every body asleep, Box2D's step solves no island, moves no proxy and only clears
    // per-step marks it sets again before use; a change (a new or moved fixture, a new type, a
    // setting) or an awake body makes it run.
    if (solidsChanged_ || dt != steppedDt_) return false;
    return std::none_of(bodies_.begin(), bodies_.end(),
                        [](const Body& b) { return b.body->IsAwake(); });
}

void PhysicsWorld::SyncBeforeStep() {
    // Building shapes adds or removes no collider: the walk stays valid.
    const bool rebuild = shapesChanged_;
    shapesChanged_ = false;
    // Several colliders of one object lie together in the list: their stamp is read once.
    const engine::Transform* lastTransform = nullptr;
    std::uint64_t lastStamp = 0;
    for (ColliderRecord& r : colliders_) {
        if (rebuild && r.collider->shapeDirty_) BuildShapes(*r.collider);
        if (!r.ownBody || !r.follows) continue;
        if (r.transform != lastTransform) {
            lastTransform = r.transform;
            lastStamp = r.transform->poseStamp();
        }
        if (lastStamp != r.followedStamp) FollowObject(r, lastStamp);  // else nothing moved
    }
    for (Body& b : bodies_) {
        if (!b.dynamic) {
            if (Follow(*b.body, *b.transform)) SolidsChanged();
            continue;
        }
        const std::uint64_t stamp = b.transform->poseStamp();
        if (stamp == b.seenStamp) continue;  // the same pose as last looked at: nothing moved it
        b.seenStamp = stamp;
        const engine::Transform::Pose& pose = b.transform->pose();
        const Vector3 p = pose.position;
        const float angle = pose.eulerZ;
        b.syncedZ = p.z;
        const Vector2 moved = p.xy() - b.syncedPosition;
        if (moved.x * moved.x + moved.y * moved.y > kMovedDistance * kMovedDistance ||
            AngleGap(angle, b.syncedAngle) > kMovedAngle) {
            // The game placed the object (a new piece at its drop point): the body follows.
            b.body->SetTransform(b2Vec2(p.x, p.y), angle * kDegToRad);
            b.body->SetAwake(true);
            SolidsChanged();
            b.syncedPosition = p.xy();
            b.syncedAngle = angle;
            b.writtenStamp = Body::kNoStamp;
        }
    }
}

void PhysicsWorld::FollowObject(ColliderRecord& r, std::uint64_t stamp) {
    r.followedStamp = stamp;
    if (!Follow(*r.ownBody, *r.transform, stamp)) return;
    Moved(*r.collider);
    if (r.ownBody->GetWorld() == world_.get()) SolidsChanged();
}

void PhysicsWorld::WriteBack() {
    // Two passes: the bodies' poses first, then the transforms, fetched a few records ahead.
    // Each piece's body and transform lie apart in memory; one piece after another, the
    // walk would wait for each of them in turn.
    for (Body& b : bodies_) {
        b.writePending = false;
        if (!b.dynamic || !b.body->IsAwake()) continue;
        const b2Vec2& p = b.body->GetPosition();
        const float angle = b.body->GetAngle() * kRadToDeg;
        if (p.x == b.syncedPosition.x && p.y == b.syncedPosition.y && angle == b.syncedAngle &&
            b.transform->poseStamp() == b.writtenStamp) {
            continue;  // writing it again would change nothing
        }
        b.syncedPosition = {p.x, p.y};
        b.syncedAngle = angle;
        b.writePending = true;
    }
    const std::size_t count = bodies_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kFetchAhead < count && bodies_[i + kFetchAhead].writePending) {
            __builtin_prefetch(bodies_[i + kFetchAhead].transform, 1);
        }
        Body& b = bodies_[i];
        if (!b.writePending) continue;
        b.transform->SetPosition({b.syncedPosition.x, b.syncedPosition.y, b.syncedZ});
        b.transform->SetEulerZ(b.syncedAngle);
        b.writtenStamp = b.seenStamp = b.transform->poseStamp();
    }
}

void PhysicsWorld::FollowMovedTriggers() {
    for (Collider2D* c : triggers_) {
        if (c->rigidbody_ && c->rigidbody_->bodyType_ == BodyType::Dynamic &&
            colliders_[c->index_].follows && Follow(*c->ownBody_, c->transform())) {
            Moved(*c);
        }
    }
}

PhysicsWorld::Pair PhysicsWorld::MakePair(Collider2D& x, Collider2D& y) {
    return MakePair(x, x.id_, y, y.id_);
}

PhysicsWorld::Pair PhysicsWorld::MakePair(Collider2D& x, std::uint32_t xId, Collider2D& y,
                                          std::uint32_t yId) {
    if (xId < yId) return Pair{(std::uint64_t{xId} << 32) | yId, &x, &y};
    return Pair{(std::uint64_t{yId} << 32) | xId, &y, &x};
}

void PhysicsWorld::FindTriggerPairs() {
    searchedPoses_ = poseClock_;
    searchedColliders_ = collidersChanged_;
    searchedActivity_ = scene_->activityEpoch();
    found_.clear();
    UpdateTriggerBoxes();
    TriggerQuery query(found_, colliders_);
    for (Collider2D* t : searchers_) query.Run(*world_, *t, triggerBoxes_.data() + t->boxFirst_);
    for (TriggerMatch& m : triggerMatches_) {
        if (m.seenA != m.a->poseStamp_ || m.seenB != m.b->poseStamp_) {
            m.touching = TriggersTouch(*m.a, *m.b);
            m.seenA = m.a->poseStamp_;
            m.seenB = m.b->poseStamp_;
        }
        if (m.touching) found_.push_back(MakePair(*m.a, *m.b));
    }
    auto less = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    std::sort(found_.begin(), found_.end(), less);
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 found_.end());

    // Merge with the pairs that touched before: exits first, then enters.
    events_.clear();
    nextTouching_.clear();
    std::size_t i = 0, j = 0;
    while (i < touching_.size() || j < found_.size()) {
        if (j == found_.size() || (i < touching_.size() && less(touching_[i], found_[j]))) {
            events_.push_back({touching_[i++], false});
        } else if (i == touching_.size() || less(found_[j], touching_[i])) {
            nextTouching_.push_back(found_[j++]);
        } else {
            nextTouching_.push_back(touching_[i++]);
            ++j;
        }
    }
    touching_.swap(nextTouching_);
    for (const Pair& p : touching_) {
        if (!p.enteredA && !p.enteredB) events_.push_back({p, true});
    }
}

void PhysicsWorld::Moved(Collider2D& c) {
    c.poseStamp_ = ++poseClock_;
    if (c.isTrigger_) movedTriggers_.push_back(&c);
}

void PhysicsWorld::UpdateTriggerBoxes() {
    if (boxLayout_ != collidersChanged_) {
        boxLayout_ = collidersChanged_;
        boxedShapes_.clear();
        for (Collider2D* t : triggers_) {
            t->boxFirst_ = boxedShapes_.size();
            t->boxStamp_ = 0;
            for (b2Fixture* f : t->fixtures_) {
                const b2Shape* shape = f->GetShape();
                for (int32 child = 0; child < shape->GetChildCount(); ++child) {
                    boxedShapes_.push_back({shape, child});
                }
            }
            t->boxCount_ = boxedShapes_.size() - t->boxFirst_;
        }
        triggerBoxes_.resize(boxedShapes_.size());
        // Every box that can be met is computed below; a moved trigger may be gone since (a
        // collider change). A trigger that starts following later is listed as moved then.
        movedTriggers_.clear();
        for (Collider2D* t : triggers_) {
            if (colliders_[t->index_].follows) ComputeBoxes(*t);
        }
        return;
    }
    for (Collider2D* t : movedTriggers_) {
        if (t->boxStamp_ != t->poseStamp_) ComputeBoxes(*t);
    }
    movedTriggers_.clear();
}

void PhysicsWorld::ComputeBoxes(Collider2D& t) {
    t.boxStamp_ = t.poseStamp_;
    const b2Transform& xf = t.ownBody_->GetTransform();
    for (std::size_t k = t.boxFirst_; k < t.boxFirst_ + t.boxCount_; ++k) {
        boxedShapes_[k].shape->ComputeAABB(&triggerBoxes_[k], xf, boxedShapes_[k].child);
    }
}

void PhysicsWorld::RefreshInterest() {
    const std::uint64_t activity = scene_->activityEpoch();
    if (interestColliders_ == collidersChanged_) {
        // Most changes of the scene's activity (a panel shown, a routine woken) touch neither
        // a collider's tag nor its object's behaviours.
        if (interestActivity_ != activity) {
            interestActivity_ = activity;
            if (TagsOrBehavioursChanged()) {
                WorkOutInterest(activity);
                return;
            }
        }
        if (!joinedSolids_.empty()) AddJoinedSolids();
        return;
    }
    WorkOutInterest(activity);
}

void PhysicsWorld::WorkOutInterest(std::uint64_t activity) {
    interestActivity_ = activity;
    interestColliders_ = collidersChanged_;
    joinedSolids_.clear();  // some may be gone: every solid is looked at below
    for (Collider2D* t : triggers_) {
        t->hasReceivers_ = !ReceiversOf(*t).empty();
        t->meetsSolids_ = false;
        t->meetsTriggers_ = false;
        t->reactsTo_.assign(colliders_.size(), 0);
    }
    for (std::size_t k = 0; k < colliders_.size(); ++k) {
        Collider2D& c = *colliders_[k].collider;
        c.interestTag_ = c.tag();
        if (c.isTrigger_) continue;
        LookAtSolid(c, k);
    }
    // Two triggers matter only when one of them has a receiver that reacts to the other, and
    // never when both are parts of one rigid body.
    triggerMatches_.clear();
    for (std::size_t i = 0; i < triggers_.size(); ++i) {
        Collider2D& a = *triggers_[i];
        for (std::size_t j = i + 1; j < triggers_.size(); ++j) {
            Collider2D& b = *triggers_[j];
            if (!a.hasReceivers_ && !b.hasReceivers_) continue;
            if (a.rigidbody_ && a.rigidbody_ == b.rigidbody_) continue;
            if (!Reacts(a, b)) continue;
            triggerMatches_.push_back(TriggerMatch{&a, &b});
            a.meetsTriggers_ = b.meetsTriggers_ = true;
        }
    }
    SettleFollowers();
}

void PhysicsWorld::LookAtSolid(Collider2D& c, std::size_t k) {
    const auto& receivers = ReceiversOf(c);
    for (Collider2D* t : triggers_) {
        bool reacts = t->hasReceivers_ && SideReacts(*t, c.tag());
        for (std::size_t r = 0; r < receivers.size() && !reacts; ++r) {
            reacts = receivers[r]->ReactsToTag(t->tag());
        }
        if (!reacts) continue;
        t->reactsTo_[k] = 1;
        t->meetsSolids_ = true;
    }
}

void PhysicsWorld::AddJoinedSolids() {
    // Every collider's tag and receivers are as when the interest was worked out or the solid
    // joined (RefreshInterest has looked): only the new solids' places are new in each
    // trigger's list.
    for (Collider2D* t : triggers_) t->reactsTo_.resize(colliders_.size(), 0);
    for (Collider2D* c : joinedSolids_) LookAtSolid(*c, c->index_);
    joinedSolids_.clear();
    SettleFollowers();
}

void PhysicsWorld::SettleFollowers() {
    searchers_.clear();
    for (Collider2D* t : triggers_) {
        if (t->meetsSolids_) searchers_.push_back(t);
    }
    // A trigger no pair could matter to stands where it is; one that could again follows its
    // object now, as the sync would have had it, and its boxes are brought up to date.
    for (Collider2D* t : triggers_) {
        ColliderRecord& r = colliders_[t->index_];
        const bool follows = t->meetsSolids_ || t->meetsTriggers_;
        if (follows && !r.follows) {
            const std::uint64_t stamp = r.transform->poseStamp();
            if (stamp != r.followedStamp) FollowObject(r, stamp);
            movedTriggers_.push_back(t);
        }
        r.follows = follows;
    }
}

bool PhysicsWorld::TagsOrBehavioursChanged() const {
    for (const ColliderRecord& r : colliders_) {
        const Collider2D& c = *r.collider;
        if (c.receiversSeenAt_ != c.gameObject().behaviours().size() || c.interestTag_ != c.tag()) {
            return true;
        }
    }
    return false;
}

// Whether any child shape of one trigger overlaps any of the other's, at their boxes of this step.
bool PhysicsWorld::TriggersTouch(Collider2D& a, Collider2D& b) const {
    const b2Transform& xfA = a.ownBody_->GetTransform();
    const b2Transform& xfB = b.ownBody_->GetTransform();
    for (std::size_t i = a.boxFirst_; i < a.boxFirst_ + a.boxCount_; ++i) {
        for (std::size_t j = b.boxFirst_; j < b.boxFirst_ + b.boxCount_; ++j) {
            if (!b2TestOverlap(triggerBoxes_[i], triggerBoxes_[j])) continue;
            const BoxedShape& x = boxedShapes_[i];
            const BoxedShape& y = boxedShapes_[j];
            if (ShapesTouch(*x.shape, x.child, xfA, *y.shape, y.child, xfB)) return true;
        }
    }
    return false;
}

PhysicsWorld::Pair* PhysicsWorld::FindTouching(std::uint64_t key) {
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                               [](const Pair& p, std::uint64_t k) { return p.key < k; });
    if (it == touching_.end() || it->key != key) return nullptr;
    return &*it;
}

void PhysicsWorld::DeliverTriggerEvents() {
    // Callbacks may hide objects (ending their pairs at once, see Detach) or show new ones; a
    // pair that ended meanwhile gets no enter. Colliders stay allocated until the end of the
    // frame, so the pointers in ended pairs remain valid here.
    delivering_ = true;
    for (std::size_t k = 0; k < events_.size(); ++k) {
        const Event e = events_[k];
        if (!e.enter) {
            if (e.pair.enteredA) Notify(*e.pair.a, *e.pair.b, false);
            if (e.pair.enteredB) Notify(*e.pair.b, *e.pair.a, false);
            continue;
        }
        Pair* p = FindTouching(e.pair.key);
        if (!p) continue;
        p->enteredA = true;
        Notify(*e.pair.a, *e.pair.b, true);
        p = FindTouching(e.pair.key);
        if (!p) continue;
        p->enteredB = true;
        Notify(*e.pair.b, *e.pair.a, true);
    }
    events_.clear();
    delivering_ = false;
}

// Behaviours only ever join an object while it lives, so the count tells when to look again.
const std::vector<TriggerReceiver*>& PhysicsWorld::ReceiversOf(Collider2D& c) {
    const auto& list = c.gameObject().behaviours();
    if (c.receiversSeenAt_ != list.size()) {
        c.receivers_.clear();
        for (const auto& b : list) {
            if (auto* r = dynamic_cast<TriggerReceiver*>(b.get())) c.receivers_.push_back(r);
        }
        c.receiversSeenAt_ = list.size();
    }
    return c.receivers_;
}

bool PhysicsWorld::SideReacts(Collider2D& side, const std::string& tag) {
    for (TriggerReceiver* r : ReceiversOf(side)) {
        if (r->ReactsToTag(tag)) return true;
    }
    return false;
}

bool PhysicsWorld::Reacts(Collider2D& a, Collider2D& b) {
    return SideReacts(a, b.tag()) || SideReacts(b, a.tag());
}

void PhysicsWorld::Notify(Collider2D& self, Collider2D& other, bool enter) {
    const auto& list = self.gameObject().behaviours();
    // By index: a callback may add behaviours to the object.
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto* receiver = dynamic_cast<TriggerReceiver*>(list[i].get());
        if (!receiver) continue;
        if (enter) {
            engine::GuardedCall(scene_->log(), "OnTriggerEnter2D", self.gameObject().name(),
                                [&] { receiver->OnTriggerEnter2D(other); });
        } else {
            engine::GuardedCall(scene_->log(), "OnTriggerExit2D", self.gameObject().name(),
                                [&] { receiver->OnTriggerExit2D(other); });
        }
    }
}

}  // namespace teavora::physics
