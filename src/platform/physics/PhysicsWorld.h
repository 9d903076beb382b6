#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Lifetime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Vector.h"

class b2World;
class b2Body;
class b2ContactFilter;
class b2Shape;
struct b2AABB;

namespace teavora::physics {

class Collider2D;
class Rigidbody2D;
class TriggerReceiver;

// The scene's 2D physics: owns the Box2D world and keeps it in step with the scene graph.
//
// Creating one provides it as the scene's PhysicsWorld service and installs its step as the
// scene's physics step (run once per fixed step of 0.02 s, after FixedUpdate). Build it right
// after the scene, before objects with colliders are enabled; it may outlive the scene or go
// first, but no frame may run once it is gone.
//
// How the engine maps onto Box2D:
// - Units: scene units are Box2D metres; angles are the transform's z rotation in degrees,
//   Box2D's radians. Shapes are the collider's object-local outline, moved by its offset and
//   scaled by the object's scale.
// - Bodies: a Rigidbody2D owns one b2Body and every collider on its object becomes a fixture of
//   it. A collider on an object without a Rigidbody2D owns a static b2Body of its own. Bodies and
//   fixtures exist while their behaviour is enabled on an active object (OnEnable to OnDisable).
// - Mass: a dynamic body's mass is the Rigidbody2D's, not the shapes' area; the inertia is the
//   shapes' scaled to that mass.
// - Poses, before each step: shapes whose settings changed are rebuilt; static and kinematic
//   bodies (and colliders without a body) take their object's world position and z rotation
//   (a trigger only while a pair with it could matter: a trigger no receiver can hear stands
//   still until one can, and then takes the pose the sync would have given it);
//   a dynamic body whose object the game moved since the last step is moved there (an object
//   whose pose stamp has not changed since it was last looked at is not read again, nor is a
//   collider's own body compared with it).
//   After each step: every awake dynamic body writes its position (x, y; z is kept) and
//   z rotation back to its object's transform (unless neither moved since the last write).
// - Collisions: ordinary Box2D contacts between solid fixtures. Edge chains are two-sided
//   segments. Trigger fixtures are Box2D sensors in a second Box2D world that is never stepped,
//   each on a static body of its own, disabled (no broad phase), that follows its object (also
//   when the object has a rigid body): Box2D never pairs them, and the pieces' broad phase
//   never meets them. The layer computes trigger contacts itself.
// - Triggers: after each step, for every trigger collider, the solids' broad phase is queried
//   with the AABB of each of its fixtures, unless no pair with a solid can matter to it (no
//   receiver on either side reacts to the other's tag; tags and receivers are looked at again
//   when the colliders change, or the scene's activity and with it a collider's tag or its
//   object's behaviours); the few triggers are met with each other directly, and
//   a pair of triggers neither of which moved or was rebuilt since the last step keeps that
//   step's answer (a trigger's boxes too are only computed again when it moved).
//   Candidates whose AABBs overlap are tested with b2TestOverlap. Every pair of colliders (on
//   different bodies) in which at least one is a trigger counts, whatever the body types, unless no
//   trigger receiver on either object reacts to the other's tag. The sorted list of touching pairs
//   is compared with the previous step's: exits, then enters, are delivered from it to every
//   TriggerReceiver on both objects. Hiding or destroying a collider's object ends its pairs at
//   once, from its OnDisable.
// - The step itself: Box2D's step is left out while no body is awake and nothing was added,
//   removed, moved or set in the solids' world since its last step (at the same time step): it
//   would move nothing and find no contact. Without a step, the trigger search runs only when
//   a trigger or a collider's own body moved, or the colliders or the scene's activity changed.
// - Gravity: set by the game every frame; a change wakes every dynamic body (Box2D itself
//   leaves sleeping bodies where they are).
class PhysicsWorld {
  public:
    static constexpr engine::Vector2 kDefaultGravity{0, -9.81f};
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit PhysicsWorld(engine::Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    engine::Vector2 gravity() const { return gravity_; }
    // Takes effect from the next step; wakes the dynamic bodies when it changes.
    void SetGravity(engine::Vector2 gravity);

    // How many trigger pairs touch now (after the last step and any hiding since).
    std::size_t touchingTriggerCount() const { return touching_.size(); }
    std::size_t bodyCount() const;

  private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct Pair {
        std::uint64_t key;  // a's id above b's, a's id the smaller: the pairs' order
        Collider2D* a;
        Collider2D* b;
        bool enteredA = false;  // enter delivered to a's side (so it is owed an exit)
        bool enteredB = false;
    };
    // Two triggers whose contact could matter, with whether they touched when their poses were
    // last seen (by the stamps below): a pair neither of whose sides moved is not tested again.
    struct TriggerMatch {
        Collider2D* a;
        Collider2D* b;
        std::uint64_t seenA = 0, seenB = 0;  // 0: never tested
        bool touching = false;
    };
    struct Event {
        Pair pair;
        bool enter;
    };
    // What each step reads of a collider, packed in one array (the world's list of colliders,
    // at Collider2D::index_; its fixtures' user data hold that place + 1): the trigger search
    // and the pose sync pass over the pieces' colliders without touching the behaviours.
    struct ColliderRecord {
        static constexpr std::uint64_t kNoStamp = UINT64_MAX;
        Collider2D* collider;
        b2Body* ownBody;   // as Collider2D::ownBody_
        std::uint32_t id;  // as Collider2D::id_
        engine::Transform* transform;
        // The transform's pose stamp when its own body last followed it (kNoStamp: not since the
        // body was made). Only the layer moves such a body: while the stamp reads the same, the
        // body stands where the object is.
        std::uint64_t followedStamp;
        // Whether its own body follows the object: always a solid's; a trigger's only while a
        // pair with it could matter (see RefreshInterest), and brought up to date when one can.
        bool follows = true;
    };
    // What each step reads and writes of a rigid body, packed in one array (the world's list of
    // bodies), so that exchanging the poses of many pieces walks memory in order and touches no
    // behaviour.
    struct Body {
        static constexpr std::uint64_t kNoStamp = UINT64_MAX;
        Rigidbody2D* rigidbody;
        b2Body* body;
        engine::Transform* transform;
        bool dynamic;
        bool writePending;  // during WriteBack: the transform is to take the synced pose
        // The pose last exchanged with the transform, to tell the game moving the object from the
        // body moving it.
        engine::Vector2 syncedPosition;
        float syncedAngle;  // degrees
        float syncedZ;
        // The transform's pose stamp when its pose was last compared with the synced one or
        // written: while it reads the same, nothing moved the object. And the stamp right after
        // the last write-back: while it reads the same, the transform holds what writing the
        // synced pose again would write (kNoStamp: not written since the object was placed).
        std::uint64_t seenStamp;
        std::uint64_t writtenStamp;
    };
    class TriggerQuery;
    class SensorFilter;

    // Colliders and bodies attach when enabled and detach when disabled.
    void Attach(Collider2D& collider);
    void Detach(Collider2D& collider, bool deliverExits);
    void Attach(Rigidbody2D& body);
    void Detach(Rigidbody2D& body);
    void Forget(Rigidbody2D& body);  // the rigid body is going away without OnDisable
    // A collider on a body that goes: unhooked from it; tells whether it lost its shapes (a
    // trigger's own body stays).
    bool LetGoOfBody(Collider2D& c);
    void RemoveBody(Rigidbody2D& body);   // out of Box2D and the list of bodies
    void TypeChanged(Rigidbody2D& body);  // its b2Body took the new type
    void Forget(Collider2D& collider);

    void BuildShapes(Collider2D& collider);
    void RemoveShapes(Collider2D& collider);
    void ApplyMass(Rigidbody2D& body);
    void SetOwnBody(Collider2D& collider, b2Body* body);
    // The collider's shape is rebuilt before the next step.
    void MarkShapeChanged(Collider2D& collider);

    void Step(float dt);
    // Something in the solids' world was added, removed, moved or set since its last step.
    void SolidsChanged() { solidsChanged_ = true; }
    // Box2D's step would move nothing and find no contact: no body is awake and nothing changed
    // since its last step, which took the same time step.
    bool StepChangesNothing(float dt) const;
    void SyncBeforeStep();
    // Brings the collider's own body to its object, whose pose stamp now reads `stamp` (not as
    // when the body last followed it).
    void FollowObject(ColliderRecord& record, std::uint64_t stamp);
    void WriteBack();
    void FollowMovedTriggers();
    void FindTriggerPairs();
    void DeliverTriggerEvents();
    static Pair MakePair(Collider2D& x, Collider2D& y);
    static Pair MakePair(Collider2D& x, std::uint32_t xId, Collider2D& y, std::uint32_t yId);
    Pair* FindTouching(std::uint64_t key);
    void Notify(Collider2D& self, Collider2D& other, bool enter);
    // Whether a receiver on either side reacts to the other side's tag (see TriggerReceiver).
    static bool Reacts(Collider2D& a, Collider2D& b);
    // The trigger receivers on the collider's object.
    static const std::vector<TriggerReceiver*>& ReceiversOf(Collider2D& c);
    static bool SideReacts(Collider2D& side, const std::string& tag);
    // Finds, for every trigger, which solids' contacts could matter, and which triggers are in
    // any pair that could: only those follow their objects. Looked at again when the colliders
    // changed (for solids that only joined, only at their places), or the scene's activity
    // changed and with it a collider's tag or its object's behaviours. Runs right after the
    // poses' sync, so a trigger that starts following takes the pose the sync would have given it.
    void RefreshInterest();
    bool TagsOrBehavioursChanged() const;
    void WorkOutInterest(std::uint64_t activity);
    // Marks, for every trigger, whether the solid at place k could matter to it.
    void LookAtSolid(Collider2D& solid, std::size_t k);
    void AddJoinedSolids();
    // The searchers and the following triggers, from what could matter.
    void SettleFollowers();
    // Recomputes the boxes of the triggers that moved or were rebuilt since their last.
    void UpdateTriggerBoxes();
    void ComputeBoxes(Collider2D& trigger);
    bool TriggersTouch(Collider2D& a, Collider2D& b) const;
    // The collider's body was made or moved: what was found from its old pose is stale.
    void Moved(Collider2D& c);
    void DetachEverything();

    engine::Scene* scene_;
    bool sceneGone_ = false;
    engine::Lifetime lifetime_;  // lets the scene's teardown hook know we are gone
    std::unique_ptr<SensorFilter> filter_;
    std::unique_ptr<b2World> world_;         // bodies and solid colliders
    std::unique_ptr<b2World> triggerWorld_;  // trigger colliders, each on a static body
    engine::Vector2 gravity_ = kDefaultGravity;
    std::uint32_t nextColliderId_ = 1;
    std::vector<ColliderRecord> colliders_;
    bool shapesChanged_ = false;         // some collider's shapeDirty_ was set since the last step
    bool solidsChanged_ = true;          // see SolidsChanged
    float steppedDt_ = 0;                // the time step Box2D last took
    std::vector<Body> bodies_;           // one per attached Rigidbody2D, at its index_
    std::vector<Collider2D*> triggers_;  // the colliders with a body in the trigger world
    std::vector<b2AABB> triggerBoxes_;   // their shapes' boxes at this step, see boxFirst_
    // Beside each box, the shape and child it bounds (laid out with the boxes).
    struct BoxedShape {
        const b2Shape* shape;
        std::int32_t child;
    };
    std::vector<BoxedShape> boxedShapes_;
    std::uint64_t collidersChanged_ = 0;        // counts colliders attached, detached or rebuilt
    std::uint64_t boxLayout_ = UINT64_MAX;      // what the boxes' places were last laid out for
    std::uint64_t poseClock_ = 0;               // hands out Collider2D::poseStamp_
    std::vector<TriggerMatch> triggerMatches_;  // from RefreshInterest
    std::vector<Collider2D*> searchers_;        // from RefreshInterest: the triggers meeting solids
    // Solids attached since the interest was worked out, with nothing else changed meanwhile.
    std::vector<Collider2D*> joinedSolids_;
    // Triggers Moved since the boxes were last brought up to date (some maybe more than once).
    std::vector<Collider2D*> movedTriggers_;
    std::uint64_t interestActivity_ = UINT64_MAX;  // what RefreshInterest last looked at
    std::uint64_t interestColliders_ = UINT64_MAX;
    // What the last trigger search saw: the pose clock, the collider changes and the activity.
    std::uint64_t searchedPoses_ = UINT64_MAX;
    std::uint64_t searchedColliders_ = UINT64_MAX;
    std::uint64_t searchedActivity_ = UINT64_MAX;
    // Trigger bookkeeping, kept between steps so that a step allocates nothing once warm.
    std::vector<Pair> touching_;  // sorted by key
    std::vector<Pair> found_;
    std::vector<Pair> nextTouching_;
    std::vector<Event> events_;
    bool delivering_ = false;
};

}  // namespace teavora::physics
