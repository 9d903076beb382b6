#include "PhysicsSceneFixture.h"

namespace teavora::physics::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// The liquid's mask (a static trigger, no body) and the straw's end (a kinematic trigger moved
// by its transform): a pair Box2D itself never reports.
class StrawInMaskTest : public PhysicsSceneTest {
  protected:
    void SetUp() override {
        GameObject& mask = Object("mask", {0, 0}, "Water");
        Trigger<BoxCollider2D>(mask).SetSize({2, 2});
        strawParent = &Object("strawHolder", {0, 0});
        straw = &Object("straw", {-5, 0}, "CheckDrink", strawParent);
        straw->AddComponent<Rigidbody2D>().SetBodyType(BodyType::Kinematic);
        Trigger<CapsuleCollider2D>(*straw).SetSize({0.2f, 1});
        scene.Load();
    }
    void MoveStrawTo(float x) {
        straw->transform().SetLocalPosition({x, 0, 0});
        Frames(2);
    }
    GameObject* strawParent = nullptr;
    GameObject* straw = nullptr;
};

TEST_F(StrawInMaskTest, OneEnterAndOneExitOnEachSideWithTheOthersTag) {
    for (float x = -5; x <= 0; x += 0.5f) MoveStrawTo(x);
    EXPECT_THAT(lines, UnorderedElementsAre("mask enter CheckDrink", "straw enter Water"));
    EXPECT_EQ(world.touchingTriggerCount(), 1u);
    lines.clear();
    Frames(10);  // resting inside: nothing new
    for (float x = 0; x <= 5; x += 0.5f) MoveStrawTo(x);
    EXPECT_THAT(lines, UnorderedElementsAre("mask exit CheckDrink", "straw exit Water"));
    EXPECT_EQ(world.touchingTriggerCount(), 0u);
}

// Only the straw's holder moves: the straw goes with it, and so do its contacts. The mask does
// not move at all, so a pair is looked at again when either side moves.
TEST_F(StrawInMaskTest, MovingOnlyItsParentCarriesTheStrawInAndOut) {
    auto moveHolderTo = [&](float x) {
        strawParent->transform().SetLocalPosition({x, 0, 0});
        Frames(2);
    };
    moveHolderTo(2);  // the straw at x = -3
    EXPECT_THAT(lines, IsEmpty());
    moveHolderTo(4.5f);
    EXPECT_THAT(lines, UnorderedElementsAre("mask enter CheckDrink", "straw enter Water"));
    lines.clear();
    Frames(10);
    EXPECT_THAT(lines, IsEmpty());
    moveHolderTo(7);
    EXPECT_THAT(lines, UnorderedElementsAre("mask exit CheckDrink", "straw exit Water"));
}

class HidingTest : public StrawInMaskTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HidingTest, HidingEndsTheContactsBeforeSetActiveReturns) {
    GameObject& hidden = GetParam() ? *strawParent : *straw;
    MoveStrawTo(0);
    lines.clear();

    hidden.SetActive(false);
    EXPECT_THAT(lines, UnorderedElementsAre("mask exit CheckDrink", "straw exit Water"));
    // Both sides hear the exit with the straw already hidden.
    EXPECT_FALSE(straw->GetComponent<TriggerLog>()->activeAtLastExit);
    EXPECT_FALSE(scene.Find("mask")->GetComponent<TriggerLog>()->otherActiveAtLastExit);
    lines.clear();
    Frames(5);  // a hidden collider takes no part
    EXPECT_THAT(lines, IsEmpty());

    hidden.SetActive(true);
    Frames(2);
    EXPECT_THAT(lines, UnorderedElementsAre("mask enter CheckDrink", "straw enter Water"));
}

INSTANTIATE_TEST_SUITE_P(ObjectOrAncestor, HidingTest, ::testing::Bool());

TEST_F(StrawInMaskTest, DestroyingEndsTheContactsAtTheEndOfTheFrame) {
    MoveStrawTo(0);
    lines.clear();
    scene.Destroy(*straw);
    EXPECT_THAT(lines, IsEmpty());
    EXPECT_EQ(world.touchingTriggerCount(), 1u);
    GameObject& mask = *scene.Find("mask");
    Frames(1);
    EXPECT_THAT(lines, UnorderedElementsAre("mask exit CheckDrink", "straw exit Water"));
    EXPECT_FALSE(mask.GetComponent<TriggerLog>()->otherActiveAtLastExit) << "the straw hidden";
    EXPECT_EQ(world.touchingTriggerCount(), 0u);
}

TEST_F(PhysicsSceneTest, ResizingABoxTriggerMovesItsBoundary) {
    GameObject& zone = Object("zone", {0, 0}, "Cup");
    auto& box = Trigger<BoxCollider2D>(zone);
    GameObject& probe = Object("probe", {1.5f, 0}, "Probe");
    Trigger<CircleCollider2D>(probe).SetRadius(0.1f);
    scene.Load();
    Frames(3);
    EXPECT_THAT(lines, IsEmpty());

    box.SetSize({4, 4});
    Frames(2);
    EXPECT_THAT(lines, UnorderedElementsAre("zone enter Probe", "probe enter Cup"));
    lines.clear();
    box.SetSize({1, 1});
    Frames(2);
    EXPECT_THAT(lines, UnorderedElementsAre("zone exit Probe", "probe exit Cup"));
    lines.clear();
    box.SetOffset({1.5f, 0});
    Frames(2);
    EXPECT_THAT(lines, UnorderedElementsAre("zone enter Probe", "probe enter Cup"));
}

// The screen fitting rescales a whole world between steps (a phone turned): after the screen
// change every shape is as large as its object is then, a trigger's and a solid one's alike.
TEST_F(PhysicsSceneTest, AScreenChangeRebuildsShapesAtTheirObjectsNewScale) {
    GameObject& world = Object("world", {0, 0});
    GameObject& zone = Object("zone", {0, 0}, "Cup", &world);
    Trigger<BoxCollider2D>(zone).SetSize({1, 1});
    GameObject& wall = Object("wall", {1.5f, 0}, "Wall");
    wall.AddComponent<BoxCollider2D>().SetSize({0.2f, 1});
    GameObject& probe = Object("probe", {-1.5f, 0}, "Probe");
    Trigger<CircleCollider2D>(probe).SetRadius(0.1f);
    scene.Load();
    Frames(2);
    EXPECT_THAT(lines, IsEmpty());

    world.transform().SetLocalScale({3.2f, 3.2f, 1});
    scene.ScreenChanged();
    Frames(2);
    EXPECT_THAT(lines,
                UnorderedElementsAre("zone enter Probe", "probe enter Cup", "zone enter Wall"));
    lines.clear();
    world.transform().SetLocalScale({1, 1, 1});
    scene.ScreenChanged();
    Frames(2);
    EXPECT_THAT(lines, UnorderedElementsAre("zone exit Probe", "probe exit Cup", "zone exit Wall"));
}

// A trigger of several shapes (a capsule: a box and two discs) touches what meets any one of
// them, and nothing that only meets the box around them all; a solid or a trigger alike.
class ManyShapedTriggerTest : public PhysicsSceneTest,
                              public ::testing::WithParamInterface<bool> {};

TEST_P(ManyShapedTriggerTest, TouchesWithAnyOfItsShapesOnly) {
    const bool probesAreTriggers = GetParam();
    GameObject& capsule = Object("capsule", {0, 0}, "Capsule");
    auto& shape = Trigger<CapsuleCollider2D>(capsule);
    shape.SetDirection(CapsuleDirection::Horizontal);
    shape.SetSize({3, 1});  // discs of radius 0.5 about x = -1 and 1
    const struct {
        const char* tag;
        Vector2 at;
    } probes[] = {{"rightEnd", {1.4f, 0}},
                  {"leftEnd", {-1.4f, 0}},
                  {"middle", {0, 0.4f}},
                  {"outsideCorner", {1.45f, 0.45f}},
                  {"farCorner", {-1.45f, -0.45f}}};
    for (const auto& p : probes) {
        auto& disc = Object(p.tag, p.at, p.tag).AddComponent<CircleCollider2D>();
        disc.SetRadius(0.05f);
        disc.SetIsTrigger(probesAreTriggers);
    }
    scene.Load();
    Frames(2);
    EXPECT_THAT(lines, UnorderedElementsAre("capsule enter rightEnd", "capsule enter leftEnd",
                                            "capsule enter middle"));
}

INSTANTIATE_TEST_SUITE_P(SolidOrTriggerProbes, ManyShapedTriggerTest, ::testing::Bool());

// A solid collider made a trigger while the game runs meets the other triggers from the next
// step, and a trigger made solid again leaves them.
TEST_F(PhysicsSceneTest, ACollidersTriggerFlagChangedAtRunTimeTakesEffectAtTheNextStep) {
    GameObject& zone = Object("zone", {0, 0}, "Zone");
    auto& box = zone.AddComponent<BoxCollider2D>();
    box.SetSize({2, 2});
    zone.AddComponent<TriggerLog>(lines);
    GameObject& probe = Object("probe", {0.5f, 0}, "Probe");
    Trigger<CircleCollider2D>(probe).SetRadius(0.1f);
    GameObject& other = Object("other", {-0.5f, 0}, "Other");
    other.AddComponent<CircleCollider2D>().SetRadius(0.1f);
    scene.Load();
    Frames(2);
    EXPECT_THAT(lines, UnorderedElementsAre("zone enter Probe", "probe enter Zone"));
    lines.clear();

    box.SetIsTrigger(true);
    Frames(2);
    EXPECT_THAT(lines, UnorderedElementsAre("zone enter Other"));
    lines.clear();
    box.SetIsTrigger(false);
    Frames(2);
    EXPECT_THAT(lines, UnorderedElementsAre("zone exit Other"));
}

// A piece that falls into the outside trigger removes itself from its own callback, as the
// game's pieces do; the trigger still hears the contact end when the piece goes.
class RemoveOnCheckOut : public engine::Behaviour, public TriggerReceiver {
  public:
    void OnTriggerEnter2D(Collider2D& other) override {
        if (other.CompareTag("CheckOut")) scene().Destroy(gameObject());
    }
};

TEST_F(PhysicsSceneTest, APieceDestroyedFromItsOwnEnterCallbackEndsTheContact) {
    GameObject& outside = Object("outside", {0, -3}, "CheckOut");
    Trigger<BoxCollider2D>(outside).SetSize({10, 1});
    GameObject& piece = Object("piece", {0, 0}, "Topping");
    piece.AddComponent<Rigidbody2D>();
    piece.AddComponent<CircleCollider2D>().SetRadius(0.2f);
    piece.AddComponent<RemoveOnCheckOut>();
    scene.Load();
    Seconds(2);
    EXPECT_EQ(scene.Find("piece"), nullptr);
    EXPECT_THAT(lines, ElementsAre("outside enter Topping", "outside exit Topping"));
    EXPECT_EQ(world.touchingTriggerCount(), 0u);
}

// A receiver that only cares about one tag, as the game's pieces and level mask do.
class ReactsOnlyTo : public engine::Behaviour, public TriggerReceiver {
  public:
    ReactsOnlyTo(std::string tag, std::vector<std::string>& lines)
        : tag_(std::move(tag)), lines_(&lines) {}
    void OnTriggerEnter2D(Collider2D& other) override {
        lines_->push_back(gameObject().name() + " enter " + other.tag());
    }
    bool ReactsToTag(std::string_view tag) const override { return tag == tag_; }

  private:
    std::string tag_;
    std::vector<std::string>* lines_;
};

// A pair that no receiver on either side reacts to is never tested; one side's interest is
// enough for both sides to hear it, and a side with no receiver at all does not block it.
TEST_F(PhysicsSceneTest, PairsNoReceiverReactsToAreSkipped) {
    GameObject& zone = Object("zone", {0, 0}, "Mask");
    auto& box = zone.AddComponent<BoxCollider2D>();
    box.SetIsTrigger(true);
    box.SetSize({4, 4});
    zone.AddComponent<ReactsOnlyTo>("CheckDrink", lines);
    GameObject& piece = Object("piece", {0, 0}, "Topping");
    piece.AddComponent<CircleCollider2D>().SetRadius(0.2f);
    piece.AddComponent<ReactsOnlyTo>("Water", lines);
    GameObject& straw = Object("straw", {1, 0}, "CheckDrink");
    straw.AddComponent<CircleCollider2D>().SetRadius(0.2f);
    GameObject& water = Object("water", {0, 0}, "Water");
    auto& inner = water.AddComponent<BoxCollider2D>();
    inner.SetIsTrigger(true);
    inner.SetSize({0.5f, 0.5f});
    scene.Load();
    Frames(2);
    EXPECT_THAT(lines, UnorderedElementsAre("zone enter CheckDrink", "piece enter Water"));
    EXPECT_EQ(world.touchingTriggerCount(), 2u)
        << "zone-straw and water-piece; zone-piece and zone-water are skipped";
}

// A trigger carried by a falling body passes through a resting trigger: it is met anew at every
// step it moves, the resting one never moves.
TEST_F(PhysicsSceneTest, ATriggerOnAFallingBodyEntersAndLeavesARestingOne) {
    GameObject& zone = Object("zone", {0, -2}, "Zone");
    Trigger<BoxCollider2D>(zone).SetSize({4, 1});
    GameObject& piece = Object("piece", {0, 0}, "Piece");
    piece.AddComponent<Rigidbody2D>();
    Trigger<CircleCollider2D>(piece).SetRadius(0.1f);
    scene.Load();
    Seconds(0.4f);  // fallen 0.8 m: above the zone yet
    EXPECT_THAT(lines, IsEmpty());
    Seconds(0.3f);  // 2.4 m: inside
    EXPECT_THAT(lines, UnorderedElementsAre("zone enter Piece", "piece enter Zone"));
    lines.clear();
    Seconds(0.4f);  // 5.9 m: through it
    EXPECT_THAT(lines, UnorderedElementsAre("zone exit Piece", "piece exit Zone"));
}

// Two resting triggers that overlap, neither caring about the other, until one gains a receiver
// that does: heard at the next step though neither moved.
TEST_F(PhysicsSceneTest, RestingTriggersMeetOnceOneGainsInterest) {
    GameObject& zone = Object("zone", {0, 0}, "Mask");
    auto& box = zone.AddComponent<BoxCollider2D>();
    box.SetIsTrigger(true);
    box.SetSize({2, 2});
    zone.AddComponent<ReactsOnlyTo>("Other", lines);
    GameObject& end = Object("end", {0.5f, 0}, "CheckDrink");
    auto& disc = end.AddComponent<CircleCollider2D>();
    disc.SetIsTrigger(true);
    disc.SetRadius(0.1f);
    scene.Load();
    Frames(3);
    EXPECT_THAT(lines, IsEmpty());
    EXPECT_EQ(world.touchingTriggerCount(), 0u);

    zone.AddComponent<ReactsOnlyTo>("CheckDrink", lines);
    Frames(1);
    EXPECT_THAT(lines, ElementsAre("zone enter CheckDrink", "zone enter CheckDrink"));
    EXPECT_EQ(world.touchingTriggerCount(), 1u);
}

// A trigger whose contacts with the solids could not matter is not searched against them, until
// they could: a receiver added to a solid, a new solid with one, the trigger's tag changed to one
// a solid's receiver reacts to, or a solid's tag changed to one the trigger's receiver reacts
// to. Each is heard at the next step.
TEST_F(PhysicsSceneTest, ATriggerNoSolidReactsToIsSearchedOnceOneCould) {
    auto water = [&](const char* name, Vector2 at, const char* tag) -> GameObject& {
        GameObject& o = Object(name, at, tag);
        auto& box = o.AddComponent<BoxCollider2D>();
        box.SetIsTrigger(true);
        box.SetSize({1, 1});
        return o;
    };
    auto solid = [&](const char* name, Vector2 at) -> GameObject& {
        GameObject& o = Object(name, at, "Topping");
        o.AddComponent<CircleCollider2D>().SetRadius(0.2f);
        return o;
    };
    water("waterA", {0, 0}, "Water");
    GameObject& a = solid("a", {0, 0});
    water("waterB", {10, 0}, "Water");
    GameObject& drain = water("drain", {20, 0}, "Drain");
    solid("c", {20, 0}).AddComponent<ReactsOnlyTo>("Water", lines);
    water("zone", {30, 0}, "Mask").AddComponent<ReactsOnlyTo>("CheckDrink", lines);
    GameObject& straw = solid("straw", {30, 0});
    scene.Load();
    Frames(2);
    EXPECT_THAT(lines, IsEmpty());

    a.AddComponent<ReactsOnlyTo>("Water", lines);
    solid("b", {10, 0}).AddComponent<ReactsOnlyTo>("Water", lines);
    drain.SetTag("Water");
    straw.SetTag("CheckDrink");
    Frames(2);
    EXPECT_THAT(lines, UnorderedElementsAre("a enter Water", "b enter Water", "c enter Water",
                                            "zone enter CheckDrink"));
}

// A trigger no receiver could hear stands still while its object moves; once one can (a
// receiver added, a tag set), it is met where its object is then, not where it was left.
TEST_F(PhysicsSceneTest, ATriggerNoOneCouldHearIsMetWhereItsObjectIsOnceOneCan) {
    auto trigger = [&](const char* name, Vector2 at, const char* tag) -> GameObject& {
        GameObject& holder = Object(std::string(name) + "Holder", at);
        GameObject& o = Object(name, {0, 0}, tag, &holder);
        auto& box = o.AddComponent<BoxCollider2D>();
        box.SetIsTrigger(true);
        box.SetSize({1, 1});
        return holder;
    };
    auto solid = [&](const char* name, Vector2 at) -> GameObject& {
        GameObject& o = Object(name, at, "Topping");
        o.AddComponent<CircleCollider2D>().SetRadius(0.2f);
        return o;
    };
    GameObject& water = trigger("water", {0, 0}, "Water");
    GameObject& b = solid("b", {0, 0});
    GameObject& a = solid("a", {10, 0});
    GameObject& drain = trigger("drain", {20, 0}, "Drain");
    solid("d", {20, 0}).AddComponent<ReactsOnlyTo>("Water", lines);
    solid("c", {30, 0}).AddComponent<ReactsOnlyTo>("Water", lines);
    scene.Load();
    Frames(2);
    water.transform().SetLocalPosition({10, 0, 0});  // from b to a
    drain.transform().SetLocalPosition({30, 0, 0});  // from d to c
    Frames(2);
    EXPECT_THAT(lines, IsEmpty());

    a.AddComponent<ReactsOnlyTo>("Water", lines);
    b.AddComponent<ReactsOnlyTo>("Water", lines);
    Frames(2);
    EXPECT_THAT(lines, ElementsAre("a enter Water"));
    lines.clear();
    scene.Find("drain")->SetTag("Water");
    Frames(2);
    EXPECT_THAT(lines, ElementsAre("c enter Water"));
}

// A solid that joins (shown with its receiver already on it, as a dropped piece is) is met at
// once; a receiver a trigger gains as one joins counts for the solids already there too.
TEST_F(PhysicsSceneTest, ASolidJoiningIsMetAndATriggersNewReceiverCountsForEverySolid) {
    auto trigger = [&](const char* name, Vector2 at, const char* tag) -> GameObject& {
        GameObject& o = Object(name, at, tag);
        auto& box = o.AddComponent<BoxCollider2D>();
        box.SetIsTrigger(true);
        box.SetSize({1, 1});
        return o;
    };
    auto hiddenSolid = [&](const char* name, Vector2 at, const char* reactsTo) -> GameObject& {
        GameObject& o = Object(name, at, "Topping");
        o.SetActive(false);
        if (*reactsTo) o.AddComponent<ReactsOnlyTo>(reactsTo, lines);
        o.AddComponent<CircleCollider2D>().SetRadius(0.2f);
        return o;
    };
    trigger("water", {0, 0}, "Water");
    GameObject& zone = trigger("zone", {10, 0}, "Mask");
    Object("old", {10, 0}, "Topping").AddComponent<CircleCollider2D>().SetRadius(0.2f);
    scene.Load();
    Frames(2);

    hiddenSolid("a", {0, 0}, "Water").SetActive(true);
    Frames(2);
    EXPECT_THAT(lines, ElementsAre("a enter Water"));
    lines.clear();
    zone.AddComponent<ReactsOnlyTo>("Topping", lines);
    hiddenSolid("b", {10, 0}, "").SetActive(true);
    Frames(2);
    EXPECT_THAT(lines, ElementsAre("zone enter Topping", "zone enter Topping"));
}

}  // namespace
}  // namespace teavora::physics::testing
