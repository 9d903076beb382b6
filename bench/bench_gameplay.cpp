// One frame of the real gameplay world (the whole game: scene, services, physics, the liquid,
// the straw and the topping pieces) with the cup full and N pieces in it while the phone tilts
// back and forth, next to a bare Box2D world stepping the same cup and pieces in the same
// program. The ratio of the two is what the engine and the game add to the physics.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include "BareWorldCadence.h"
#include "FirstDrink.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/UIManager.h"
#include "app/GameApp.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "scene/WorldBuilder.h"

namespace {

namespace physics = teavora::physics;
using teavora::engine::GameObject;
using teavora::engine::Vector2;

constexpr float kFrame = 1.0f / 60;
constexpr float kTiltPerFrame = 0.02f;  // radians of the tilt wave per frame
constexpr float kTiltAmount = 0.5f;     // at most 0.5 g sideways
constexpr int kFillFrames = 300;        // the first drink fills the cup
constexpr int kWarmUpFrames = 180;      // the pieces land
// Pieces are scaled down so that 500 of them fit in the cup; every count uses the same pieces.
constexpr float kPieceScale = 0.35f;
constexpr float kSpacing = 0.26f;
constexpr int kRoundTopping = 0;   // a pearl (circle)
constexpr int kSquareTopping = 2;  // a jelly cube (box)
constexpr float kGridLeft = -2.4f, kGridRight = 2.4f, kGridBottom = -9.6f;

teavora::engine::Vector3 Tilt(int frame) {
    return {kTiltAmount * std::sin(frame * kTiltPerFrame), -1, 0};
}

Vector2 GridPoint(int i) {
    const int perRow = static_cast<int>((kGridRight - kGridLeft) / kSpacing);
    return {kGridLeft + kSpacing * static_cast<float>(i % perRow),
            kGridBottom + kSpacing * static_cast<float>(i / perRow)};
}

struct GameWorld {
    std::filesystem::path dir;
    std::unique_ptr<teavora::app::GameApp> app;
    int frame = 0;

    explicit GameWorld(int count) {
        dir = std::filesystem::temp_directory_path() /
              ("teavora-bench-" + std::to_string(count) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        teavora::app::GameConfig config;
        config.dataDir = dir;
        std::string error;
        app = teavora::app::GameApp::Create(config, error);
        if (!app) throw std::runtime_error(error);
        if (!teavora::bench::ToFirstDrink(*app)) throw std::runtime_error("no first drink");
        for (int i = 0; i < kFillFrames; ++i) Frame(false);
        GameManager& gm = *app->context().gameManager;
        for (int i = 0; i < count; ++i) {
            const int id = i % 2 == 0 ? kRoundTopping : kSquareTopping;
            GameObject& piece =
                app->scene().Instantiate(gm.prefabTopping[id], gm.toppingContainer->gameObject());
            piece.transform().localScale = {kPieceScale, kPieceScale, 1};
            const Vector2 at = GridPoint(i);
            piece.transform().SetPosition({at.x, at.y, 0});
            // Shapes read the scale when they are built: build them again at the new scale.
            piece.SetActive(false);
            piece.SetActive(true);
        }
        for (int i = 0; i < kWarmUpFrames; ++i) Frame(true);
    }
    ~GameWorld() {
        app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    void Frame(bool tilt) {
        app->input().SetAcceleration(tilt ? Tilt(frame++) : teavora::platform::Input::kUpright);
        app->scene().Frame(kFrame);
    }
    int pieces() const { return app->context().gameManager->toppingContainer->childCount(); }
};

void BM_GameplayFrame(benchmark::State& state) {
    GameWorld w(static_cast<int>(state.range(0)));
    for (auto _ : state) w.Frame(true);
    state.counters["pieces"] = w.pieces();
    state.SetItemsProcessed(state.iterations());
}

// ---------------------------------------------------------------- bare Box2D

struct BareWorld {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> pieces;
    double accumulator = 0;
    int frame = 0;

    explicit BareWorld(int count) {
        // The cup's chain as the game builds it from its markers: on the glass's inner walls.
        using W = WorldBuilder;
        const Vector2 cup[] = {{W::kCupRimHalfWidth, W::kCupRimY + 0.3f},
                               {W::kCupBottomHalfWidth, W::kCupBottomY + 0.425f},
                               {-W::kCupBottomHalfWidth, W::kCupBottomY + 0.425f},
                               {-W::kCupRimHalfWidth, W::kCupRimY + 0.3f}};
        b2BodyDef cupDef;
        b2Body* cupBody = world.CreateBody(&cupDef);
        for (std::size_t i = 1; i < std::size(cup); ++i) {
            b2EdgeShape edge;
            edge.SetTwoSided(b2Vec2(cup[i - 1].x, cup[i - 1].y), b2Vec2(cup[i].x, cup[i].y));
            cupBody->CreateFixture(&edge, 0);
        }
        // The same pieces: sizes and masses of the two toppings, at the same scale and places.
        for (int i = 0; i < count; ++i) {
            const bool round = i % 2 == 0;
            const Vector2 at = GridPoint(i);
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(at.x, at.y);
            b2Body* body = world.CreateBody(&def);
            b2CircleShape circle;
            b2PolygonShape box;
            circle.m_radius = 0.275f * kPieceScale;
            box.SetAsBox(0.35f * kPieceScale, 0.35f * kPieceScale);
            b2FixtureDef fixture;
            fixture.shape = round ? static_cast<b2Shape*>(&circle) : &box;
            fixture.density = 1;
            fixture.friction = physics::Collider2D::kDefaultFriction;
            body->CreateFixture(&fixture);
            b2MassData mass;
            body->GetMassData(&mass);
            const float wanted = round ? 0.3f : 0.8f;
            mass.I *= wanted / mass.mass;
            mass.mass = wanted;
            body->SetMassData(&mass);
            pieces.push_back(body);
        }
        for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    }
    void Frame() {
        const Vector2 g = UIManager::GravityFor(Tilt(frame++));
        teavora::bench::StepBareFrame(world, pieces, b2Vec2(g.x, g.y), accumulator);
    }
};

void BM_BareBox2DFrame(benchmark::State& state) {
    BareWorld w(static_cast<int>(state.range(0)));
    for (auto _ : state) w.Frame();
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

// Each count's two sides run one after the other, so a busy machine slows both alike.
int main(int argc, char** argv) {
    for (int pieces : {15, 50, 100, 200, 500}) {
        benchmark::RegisterBenchmark("BM_GameplayFrame", BM_GameplayFrame)
            ->Arg(pieces)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_BareBox2DFrame", BM_BareBox2DFrame)
            ->Arg(pieces)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
