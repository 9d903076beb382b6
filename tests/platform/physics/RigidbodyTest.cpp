#include <cmath>

#include "PhysicsSceneFixture.h"
#include "platform/engine/Prefab.h"

namespace teavora::physics::testing {
namespace {

// A U-shaped cup: rims at y = 3, bottom at y = 0, walls at x = -2 and x = 2.
const std::vector<Vector2> kCupAsTheGameWindsIt{{2, 3}, {2, 0}, {-2, 0}, {-2, 3}};
const std::vector<Vector2> kCupWoundTheOtherWay{{-2, 3}, {-2, 0}, {2, 0}, {2, 3}};
constexpr float kPieceRadius = 0.25f;
constexpr float kSettled = 0.05f;  // Box2D keeps shapes a skin apart

class CupTest : public PhysicsSceneTest,
                public ::testing::WithParamInterface<std::vector<Vector2>> {};

TEST_P(CupTest, PiecesRestOnTheBottomAndAgainstTheWallWhenTilted) {
    GameObject& cup = Object("cup", {0, 0});
    cup.AddComponent<EdgeCollider2D>();
    GameObject& ball = Object("ball", {0, 2});
    ball.AddComponent<Rigidbody2D>().SetMass(0.3f);
    ball.AddComponent<CircleCollider2D>().SetRadius(kPieceRadius);
    GameObject& box = Object("box", {-1, 2.5f});
    box.AddComponent<Rigidbody2D>().SetMass(1.0f);
    box.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
    scene.Load();
    // Set at run time, before the first frame, as the game's cup does.
    cup.GetComponent<EdgeCollider2D>()->SetPoints(GetParam());

    Seconds(3);
    const Vector3 b = ball.transform().position();
    EXPECT_NEAR(b.y, kPieceRadius, kSettled);
    EXPECT_GT(b.x, -2 + kPieceRadius - kSettled);
    EXPECT_LT(b.x, 2 - kPieceRadius + kSettled);
    EXPECT_NEAR(box.transform().position().y, 0.25f, kSettled);

    world.SetGravity({9.81f, -3});  // the phone tipped to the right
    Seconds(3);
    // The ball leans on the right wall, the box slid against it; both still low in the cup.
    const Vector3 leaning = ball.transform().position();
    EXPECT_NEAR(leaning.x, 2 - kPieceRadius, kSettled);
    EXPECT_GT(leaning.y, kPieceRadius - kSettled);
    EXPECT_LT(leaning.y, 1);
    const Vector3 slid = box.transform().position();
    EXPECT_GT(slid.x, 1);
    EXPECT_LT(slid.x, leaning.x);
    EXPECT_GT(slid.y, 0.25f - kSettled);
    EXPECT_LT(slid.y, 1);
}

INSTANTIATE_TEST_SUITE_P(EitherWinding, CupTest,
                         ::testing::Values(kCupAsTheGameWindsIt, kCupWoundTheOtherWay));

TEST_F(PhysicsSceneTest, MassReadsBackAsSetAndIgnoresTheShapesArea) {
    world.SetGravity({0, 0});
    GameObject& small = Object("small", {-5, 0});
    auto& smallBody = small.AddComponent<Rigidbody2D>();
    small.AddComponent<BoxCollider2D>().SetSize({0.2f, 0.2f});
    GameObject& large = Object("large", {5, 0});
    auto& largeBody = large.AddComponent<Rigidbody2D>();
    large.AddComponent<BoxCollider2D>().SetSize({3, 3});
    smallBody.SetMass(0.3f);  // before the body exists
    scene.Load();

    for (float mass : {0.3f, 1.08f, 0.8f}) {
        SCOPED_TRACE(mass);
        smallBody.SetMass(mass);
        largeBody.SetMass(mass);
        EXPECT_EQ(smallBody.mass(), mass);
        smallBody.SetVelocity({0, 0});
        largeBody.SetVelocity({0, 0});
        smallBody.AddForce({1, 0});
        largeBody.AddForce({1, 0});
        scene.Frame(engine::GameTime::kFixedDeltaTime);  // exactly one step
        const float expected = 1 / mass * engine::GameTime::kFixedDeltaTime;
        EXPECT_NEAR(smallBody.velocity().x, expected, 1e-4f);
        EXPECT_NEAR(largeBody.velocity().x, expected, 1e-4f);
    }
    smallBody.SetMass(0);
    EXPECT_EQ(smallBody.mass(), Rigidbody2D::kMinimumMass);
}

TEST_F(PhysicsSceneTest, ChangingGravityWakesSleepingPieces) {
    GameObject& floor = Object("floor", {0, -0.5f});
    floor.AddComponent<BoxCollider2D>().SetSize({100, 1});
    GameObject& piece = Object("piece", {0, 0.25f});
    auto& body = piece.AddComponent<Rigidbody2D>();
    piece.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
    scene.Load();
    Seconds(2);
    ASSERT_FALSE(body.IsAwake());

    world.SetGravity(world.gravity());  // unchanged: nothing to wake for
    EXPECT_FALSE(body.IsAwake());
    world.SetGravity({9.81f, -9.81f});
    EXPECT_TRUE(body.IsAwake());
    Seconds(0.5f);
    EXPECT_GT(piece.transform().position().x, 0.5f);
}

// Once every piece sleeps, what the game moves still counts: a trigger carried in and out by its
// parent is met and left, the sleeping piece stays exactly where it lay, and a floor taken away
// meanwhile is gone when the piece wakes.
TEST_F(PhysicsSceneTest, AWorldAtRestStillFollowsWhatTheGameMoves) {
    GameObject& floor = Object("floor", {0, -0.5f});
    floor.AddComponent<BoxCollider2D>().SetSize({100, 1});
    GameObject& piece = Object("piece", {0, 0.25f});
    auto& body = piece.AddComponent<Rigidbody2D>();
    piece.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
    GameObject& holder = Object("holder", {10, 5});
    Trigger<BoxCollider2D>(Object("zone", {0, 0}, "Zone", &holder)).SetSize({1, 1});
    Trigger<CircleCollider2D>(Object("end", {20, 5}, "End")).SetRadius(0.1f);
    scene.Load();
    Seconds(2);
    ASSERT_FALSE(body.IsAwake());
    const Vector3 rest = piece.transform().position();

    holder.transform().SetLocalPosition({20, 5, 0});
    Frames(2);
    EXPECT_THAT(lines, ::testing::UnorderedElementsAre("zone enter End", "end enter Zone"));
    lines.clear();
    holder.transform().SetLocalPosition({10, 5, 0});
    Frames(2);
    EXPECT_THAT(lines, ::testing::UnorderedElementsAre("zone exit End", "end exit Zone"));
    Seconds(1);
    EXPECT_EQ(piece.transform().position(), rest);

    floor.transform().SetLocalPosition({0, -10.5f, 0});
    Frames(2);
    body.WakeUp();
    Seconds(3);
    EXPECT_NEAR(piece.transform().position().y, -9.75f, kSettled);
}

TEST_F(PhysicsSceneTest, APiecePlacedByItsTransformFallsFromThereInsideItsContainer) {
    GameObject& container = Object("toppings", {10, 0});
    container.transform().SetLocalRotationZ(90);  // bodies report world poses, objects keep local
    engine::Prefab prefab("pearl", [](GameObject& root) {
        root.AddComponent<Rigidbody2D>().SetMass(0.5f);
        root.AddComponent<CircleCollider2D>().SetRadius(kPieceRadius);
    });
    scene.Load();
    GameObject& piece = scene.Instantiate(prefab, container);
    piece.transform().SetPosition({3, 4, 1});  // the drop point, after creation
    Seconds(0.5f);
    const Vector3 p = piece.transform().position();
    EXPECT_NEAR(p.x, 3, 1e-3f);
    EXPECT_LT(p.y, 4 - 0.5f * 9.81f * 0.4f * 0.4f);  // fell about 1.2 m at least
    EXPECT_EQ(p.z, 1);                               // depth untouched
}

TEST(PhysicsLifetime, SceneTornDownBeforeItsWorld) {
    engine::NullLogger log;
    {
        auto scene = std::make_unique<engine::Scene>(log);
        PhysicsWorld physics(*scene);
        GameObject& o = scene->CreateObject("piece");
        o.AddComponent<Rigidbody2D>();
        o.AddComponent<CircleCollider2D>().SetIsTrigger(true);
        o.AddComponent<BoxCollider2D>();
        scene->Load();
        scene->Frame(0.1f);
        scene.reset();  // the world outlives its scene here, then goes
        EXPECT_EQ(physics.touchingTriggerCount(), 0u);
    }
}

}  // namespace
}  // namespace teavora::physics::testing
