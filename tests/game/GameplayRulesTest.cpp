/*
 * Checks the rules of play on three levels. The formulas for gravity, tilt, turning and mass are
 * called directly with tables of input and result. The cup's colliders are built in a bare scene
 * that holds only the cup and its markers. Shaking, panels, the liquid's surface and falling
 * pieces are tested in the whole game, by setting the sensor's reading and letting time pass.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/Cup.h"
#include "Scripts/Gameplay/ToppingController.h"
#include "Scripts/Gameplay/UIManager.h"
#include "Scripts/Gameplay/WaterRotation.h"
#include "Scripts/UI/UIAddTopping.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Animator.h"
#include "scene/WorldBuilder.h"
#include "support/GameFixture.h"

using teavora::engine::Vector2;
using teavora::engine::Vector3;
using teavora::test::GameFixture;

namespace {

// Allows for float rounding in the computed angles, gravity and collider sizes.
constexpr float kEps = 1e-4f;
// Half way down the cup: a piece below this has fallen in.
float WorldBuilderBottom() {
    return (WorldBuilder::kCupRimY + WorldBuilder::kCupBottomY) / 2;
}

// Sideways gravity is x times 9.81 in each row. Downwards, an upright phone gets y times 9.81,
// while the flat one gets -0.3 of 9.81 although its y is only -0.1. Once y is above -0.05, half is
// added to it: -0.04 gives 0.46 and 0.2 gives 0.7 of 9.81, so the pull turns upwards.
TEST(GameplayRules, GravityFollowsTheTiltWithTheFlatAndUpsideDownRules) {
    struct Case {
        const char* what;
        Vector3 accel;
        Vector2 gravity;
    } cases[] = {
        {"flat", {0.1f, -0.1f, -1}, {0.981f, -2.943f}},
        {"upright", {0.3f, -1, 0}, {2.943f, -9.81f}},
        {"tilted back, y just above -0.05", {0.2f, -0.04f, 0}, {1.962f, 0.46f * 9.81f}},
        {"upside down", {0.5f, 0.2f, 0}, {4.905f, 0.7f * 9.81f}},
        {"flat on x alone is not flat", {0.15f, 0.0f, 0}, {1.4715f, 0.5f * 9.81f}},
    };
    for (const auto& c : cases) {
        const Vector2 g = UIManager::GravityFor(c.accel);
        EXPECT_NEAR(g.x, c.gravity.x, kEps) << c.what;
        EXPECT_NEAR(g.y, c.gravity.y, kEps) << c.what;
    }
}

// The target is x times 90 degrees, so 0.5 gives 45 and 0.7 gives 63. With y above 0 it is
// mirrored through the half turn: 0.5 gives 180 - 45 = 135, and -0.5 gives -135. A y of exactly 0
// still counts as not upside down.
TEST(GameplayRules, TiltTargetMirrorsThroughHalfATurnWhenThePhoneIsUpsideDown) {
    struct Case {
        float x, y, target;
    } cases[] = {{0.5f, -0.8f, 45},   {-0.5f, -0.8f, -45}, {0.5f, 0.3f, 135},
                 {-0.5f, 0.3f, -135}, {0, 0.3f, 180},      {0.7f, 0, 63}};
    for (const auto& c : cases) {
        EXPECT_NEAR(WaterRotation::TiltTarget(c.x, c.y), c.target, kEps) << c.x << ", " << c.y;
    }
}

// The difference is first brought to the shorter way round and then multiplied by t. From 200 to
// -135, which is the same as 225, the way is 25 degrees, and a quarter of it gives 206.25. Results
// aren't wrapped into one turn: 350 towards 10 ends at 360, and 0 towards -135 at -135.
TEST(GameplayRules, EachTurnClosesItsFractionOfTheShortestArc) {
    struct Case {
        float current, target, t, result;
    } cases[] = {
        {0, 45, 0.5f, 22.5f},
        {350, 10, 0.5f, 360},  // across 0 forwards
        {10, 350, 0.5f, 0},
        {0, -135, 1, -135},  // across 0 backwards
        {0, 180, 1, 180},
        {90, 45 + 360, 1, 45},  // half a turn goes forwards
        {200, -135, 0.25f, 206.25f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(WaterRotation::StepTowards(c.current, c.target, c.t), c.result, kEps)
            << c.current << " -> " << c.target;
    }
}

TEST(GameplayRules, OnlyLightPiecesGrowHeavierWhileThePhoneIsNotUpright) {
    constexpr float kUpright = -1, kFlat = 0, kEdge = -0.6f;
    // A light piece: upright its own mass, laid flat 1.08, upright again its own.
    float mass = 0.3f;
    // The arguments are the piece's initial mass, its present mass and y. Each result is passed on
    // as the next present mass, so the last step shows that a piece made heavier finds its way
    // back to its initial mass.
    mass = ToppingController::MassFor(0.3f, mass, kUpright);
    EXPECT_FLOAT_EQ(mass, 0.3f);
    mass = ToppingController::MassFor(0.3f, mass, kFlat);
    EXPECT_FLOAT_EQ(mass, ToppingController::kTiltedMass);
    mass = ToppingController::MassFor(0.3f, mass, kEdge);
    EXPECT_FLOAT_EQ(mass, 0.3f) << "-0.6 counts as upright";
    // Pieces of 0.5 and more never change.
    for (float initial : {0.5f, 0.8f}) {
        // Both directions of tilt are tried, as the weight must hold when the phone is laid flat
        // and when it is upside down.
        for (float y : {kUpright, kFlat, 0.5f}) {
            EXPECT_FLOAT_EQ(ToppingController::MassFor(initial, initial, y), initial);
        }
    }
}

// The cup behaviour alone, with its markers at the rim x = +-2.
class CupColliders : public ::testing::Test {
  protected:
    // The order of these members matters: the scene is built on the logger and the world on the
    // scene, and they are destroyed in reverse.
    teavora::engine::NullLogger log;
    teavora::engine::Scene scene{log};
    teavora::physics::PhysicsWorld world{scene};
};

TEST_F(CupColliders, BuiltFromTheMarkersBeforeTheFirstFrame) {
    using namespace teavora::physics;
    auto& cup = scene.CreateObject("cup");
    auto marker = [&](const char* name, float x, float y) -> teavora::engine::Transform& {
        auto& m = cup.AddChild(name);
        m.transform().SetLocalPosition({x, y, 0});
        return m.transform();
    };
    auto& edge = cup.AddComponent<EdgeCollider2D>();
    // Only the first four points are replaced from the markers. The fifth is there to show that
    // any extra point is kept.
    edge.SetPoints({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {9, 9}});
    auto& rimCapsule = cup.AddComponent<CapsuleCollider2D>();
    auto& rimBox = cup.AddComponent<BoxCollider2D>();
    auto& inside = cup.AddChild("inside").AddComponent<CapsuleCollider2D>();
    auto& behaviour = cup.AddComponent<Cup>();
    // The markers and the inner collider must be set before the scene loads, since the cup takes
    // its shape from them.
    behaviour.r1 = &marker("r1", 2, -1);
    behaviour.r2 = &marker("r2", 1.5f, -6);
    behaviour.l2 = &marker("l2", -1.5f, -6);
    behaviour.l1 = &marker("l1", -2, -1);
    behaviour.detectCheckIn = &inside;
    scene.Load();
    scene.Frame(1.0f / 60);

    // The points run r1, r2, l2, l1, each moved outwards from its marker. The rim (2, -1) becomes
    // (2.3, -0.7), 0.3 out and 0.3 up. The bottom (1.5, -6) becomes (1.8, -5.575), 0.3 out and
    // 0.425 up. The left side mirrors the right.
    const std::vector<Vector2> expected{
        {2.3f, -0.7f}, {1.8f, -5.575f}, {-1.8f, -5.575f}, {-2.3f, -0.7f}, {9, 9}};
    ASSERT_EQ(edge.points().size(), expected.size()) << "further points stay";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(edge.points()[i].x, expected[i].x, kEps) << i;
        EXPECT_NEAR(edge.points()[i].y, expected[i].y, kEps) << i;
    }
    // The inner collider sits at the height of the cup's floor, the same -5.575 as the bottom
    // points.
    EXPECT_NEAR(inside.offset().y, -5.575f, kEps);
    EXPECT_NEAR(rimCapsule.size().x, 5, kEps) << "the rim's width plus one";
    EXPECT_NEAR(rimCapsule.size().y, 0.5f, kEps);
    EXPECT_NEAR(rimCapsule.offset().y, 0, kEps);
    EXPECT_NEAR(rimBox.size().x, 5, kEps);
    EXPECT_NEAR(rimBox.size().y, 1, kEps);
    // With a height of 1 the box reaches from -1, the height of the rim markers, up to 0, where
    // the capsule is centred.
    EXPECT_NEAR(rimBox.offset().y, -0.5f, kEps);
}

// Shake detection and the gameplay panels in the real game.
class GameplayScreen : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ToFirstDrink();
    }
    // Swings x by 3 for a single frame on top of the present tilt and then restores it. The
    // restored reading is first seen in the next frame, so a caller has to let time pass before
    // the next jolt.
    void Jolt() {
        const Vector3 held = app->input().acceleration();
        app->input().SetAcceleration({held.x + 3, held.y, held.z});
        Frames(1);
        app->input().SetAcceleration(held);
    }
    void EnterShaking() {
        gm().tempSaveDrink = std::make_shared<SavedDrink>();
        gm().startMode = Mode_ShakeDIY;
        // Has to follow the change of mode, because the panels are chosen by it. It also sets the
        // shake count back to zero.
        gm().uiManager->SetUIForMode();
    }
    int Vibrations() { return static_cast<int>(app->record().vibrations.size()); }
};

TEST_F(GameplayScreen, ShakesCountOncePerPauseAndTheThirdCompletesTheRecipe) {
    Seconds(4);
    EnterShaking();
    Jolt();
    Frames(3);
    Jolt();  // within 0.2 s of the first: the same shake
    EXPECT_EQ(gm().uiManager->shakeCountDIY, 1);
    // The pause is longer than 0.2 s, so the next jolt counts as a new shake. Of the four jolts up
    // to the completed recipe one is swallowed, which leaves three shakes and three vibrations.
    Seconds(0.3);
    Jolt();
    Seconds(0.3);
    EXPECT_EQ(gm().startMode, Mode_ShakeDIY);
    Jolt();
    EXPECT_EQ(gm().startMode, Mode_CompleteDIY);
    EXPECT_EQ(app->store().GetInt("num_cup_diy"), 1);
    EXPECT_EQ(EventCount("DONE_DIY"), 1);
    EXPECT_EQ(EventCount("BUMBER_CUP_DIY_1"), 1);
    // The recipe was created without choosing a base, so the finished drink shows the table's
    // first cup.
    EXPECT_EQ(gm().uiManager->completeDIYimg->sprite, gm().listBoba[0].image);
    EXPECT_EQ(Vibrations(), 3);
    Seconds(0.3);
    Jolt();
    EXPECT_EQ(Vibrations(), 3) << "a fourth shake does nothing";

    // A new recipe counts from zero again.
    EnterShaking();
    EXPECT_EQ(gm().uiManager->shakeCountDIY, 0);
}

TEST_F(GameplayScreen, ScreenTapTogglesTheOverlayOnlyWhileDrinking) {
    Seconds(1);
    teavora::engine::GameObject* overlay = gm().uiManager->uiSafeArea;
    gm().startMode = Mode_AddTopping;
    gm().uiManager->OnScreenTouch();
    // The overlay is still on because the tap was ignored in this mode. The same tap hides it once
    // the mode is the drinking one.
    EXPECT_TRUE(overlay->activeSelf());
    gm().startMode = Mode_Normal;
    gm().uiManager->OnScreenTouch();
    EXPECT_FALSE(overlay->activeSelf());
    gm().uiManager->OnScreenTouch();
    EXPECT_TRUE(overlay->activeSelf());
}

TEST_F(GameplayScreen, AToggledListPlaysItsCloseAnimationAndHidesLater) {
    Seconds(1);
    ASSERT_EQ(game->Tap("toppingList"), teavora::headless::TapResult::Ok);
    auto* list = gm().uiManager->toppingView;
    EXPECT_TRUE(list->activeSelf());
    ASSERT_EQ(game->Tap("toppingList"), teavora::headless::TapResult::Ok);
    EXPECT_EQ(list->GetComponent<teavora::ui::Animator>()->currentState(), "close");
    // The list has to stay active while it closes, or its animation would not be seen. It is gone
    // within the next quarter second.
    EXPECT_TRUE(list->activeSelf());
    Seconds(0.25);
    EXPECT_FALSE(list->activeSelf());

    // The lists start closed whenever the drinking panel is shown.
    ASSERT_EQ(game->Tap("toppingList"), teavora::headless::TapResult::Ok);
    gm().uiManager->uiNormal->SetActive(false);
    gm().uiManager->uiNormal->SetActive(true);
    EXPECT_FALSE(list->activeSelf());
}

TEST_F(GameplayScreen, TheHintHandPointsAtTheFirstToppingUntilTheFirstPress) {
    Seconds(1);
    auto* panel = gm().uiManager->uiAddTopping;
    auto* hint = panel->GetComponent<UIAddTopping>();
    // The panel is shown twice on purpose: a second showing must not leave a second hand on the
    // topping, which the child count below checks.
    panel->SetActive(false);
    panel->SetActive(true);
    panel->SetActive(false);
    panel->SetActive(true);
    ASSERT_TRUE(hint->hand);
    EXPECT_EQ(hint->hand->parent(), &hint->firstToppingItem->gameObject());
    EXPECT_TRUE(gm().uiManager->toppingView->activeSelf());
    Frames(1);
    EXPECT_EQ(hint->firstToppingItem->childCount(), 3) << "lock, icon and one hand";
    app->input().QueuePress(540, 960);
    Frames(2);
    EXPECT_FALSE(hint->hand);
}

TEST_F(GameplayScreen, TheSurfaceFollowsTheTiltOnlyOnceTheCupIsFull) {
    // By the tilt rule an x of 0.5 with the phone upright aims at 45 degrees, yet the surface must
    // stay level until the cup is full.
    app->input().SetAcceleration({0.5f, -0.8f, 0});
    Seconds(2);
    EXPECT_EQ(Dump()["cup"]["angle"], 0.0) << "still filling";
    Seconds(8);
    // Each turn closes only a fraction of what is left, so the angle is compared within a degree.
    EXPECT_NEAR(Dump()["cup"]["angle"].get<double>(), 45, 1);
    app->input().SetAcceleration({0.05f, 0.05f, -1});
    Seconds(8);
    const double angle = Dump()["cup"]["angle"].get<double>();
    // The angle may stop on either side of level: 359.5 is as good as 0.5, so the shorter way to 0
    // is measured.
    EXPECT_LT(std::min(angle, 360 - angle), 1) << "flat: back to level";
}

TEST_F(GameplayScreen, PiecesPlopOnceIntoTheLiquidAndGoWhenTheyLeaveTheCup) {
    Seconds(4);
    gm().SpawnItem(0, 1);
    Seconds(2);
    auto countPlops = [&] {
        const auto& s = app->record().sounds;
        return std::count(s.begin(), s.end(), "drop_water");
    };
    EXPECT_EQ(countPlops(), 1);
    ASSERT_EQ(Pieces(), 1);
    // Taken only after the count is known to be 1, as there has to be a child to refer to.
    auto& piece = gm().toppingContainer->GetChild(0);
    EXPECT_LT(piece.position().y, WorldBuilderBottom()) << "it rests inside the cup";

    // Lifted out of the liquid and dropped back: no second plop.
    piece.SetPosition({0, 1, 0});
    Seconds(2);
    EXPECT_EQ(countPlops(), 1);

    // Tipped over the rim, it falls outside and is removed.
    app->input().SetAcceleration({1, 0.5f, 0});
    Seconds(6);
    EXPECT_EQ(Pieces(), 0);
}

}  // namespace
