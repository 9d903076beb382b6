// One frame of the real gameplay world (the whole game: scene, services, physics, the liquid,
// the straw and the topping pieces) with the cup full and N pieces in it while the phone tilts
// back and forth, next to a bare Box2D world stepping the same cup and pieces in the same
// program, with the triggers the game needs of them (the turning liquid's water and mask, the
// straw's end, the cup's inside, the "CheckOut" frame) as Box2D's own sensors. The ratio of the
// two is what the engine and the game add to the physics.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include "BareWorldCadence.h"
#include "FirstDrink.h"

#include <time.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/Cup.h"
#include "Scripts/Gameplay/UIManager.h"
#include "Scripts/Gameplay/WaterRotation.h"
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
            piece.transform().SetLocalScale({kPieceScale, kPieceScale, 1});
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

// A trigger of the bare world, kept as the game keeps its triggers: a shape at a pose of its
// own outside the stepped world (the pieces' broad phase never meets it), its touching pieces
// found after each step by an AABB query and b2TestOverlap. A piece that touches at a step and
// did not at the one before has begun to touch (the game's splash, or its removal).
class BareTrigger : public b2QueryCallback {
  public:
    BareTrigger(Vector2 size, Vector2 offset, std::size_t pieces) : seenAt_(pieces, kNever) {
        shape_.SetAsBox(size.x / 2, size.y / 2, b2Vec2(offset.x, offset.y), 0);
    }
    const b2PolygonShape& shape() const { return shape_; }

    void Find(const b2World& world, const b2Transform& pose, int step) {
        pose_ = pose;
        step_ = step;
        shape_.ComputeAABB(&box_, pose, 0);
        world.QueryAABB(this, box_);
    }
    bool ReportFixture(b2Fixture* f) override {
        const std::uintptr_t piece = f->GetBody()->GetUserData().pointer;
        if (piece == 0 || !b2TestOverlap(box_, f->GetAABB(0))) return true;  // the cup, or apart
        if (b2TestOverlap(&shape_, 0, f->GetShape(), 0, pose_, f->GetBody()->GetTransform())) {
            int& seen = seenAt_[piece - 1];
            if (seen != step_ - 1) ++begins;
            seen = step_;
        }
        return true;
    }
    int begins = 0;

  private:
    static constexpr int kNever = -2;
    b2PolygonShape shape_;
    b2Transform pose_;
    b2AABB box_{};
    int step_ = 0;
    std::vector<int> seenAt_;  // per piece, the last step it touched
};

struct BareWorld {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> pieces;
    // The liquid turns about the origin with the tilt as the game's does: its water meets the
    // pieces, its mask the straw's end and the cup's inside. The "CheckOut" frame stands still.
    std::vector<BareTrigger> triggers;  // the water, then the frame's strips
    std::unique_ptr<BareTrigger> mask;
    b2CircleShape strawEnd, cupInside;
    float liquidAngle = 0;  // degrees
    int maskTouches = 0;
    int step = 0;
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
            def.userData.pointer = static_cast<std::uintptr_t>(i + 1);  // 0: the cup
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
        const Vector2 below{0, WaterRotation::kFullLevel - W::kLiquidDepth / 2};
        const std::size_t n = pieces.size();
        triggers.emplace_back(Vector2{2 * W::kCupRimHalfWidth, W::kLiquidDepth}, below, n);
        for (const auto& strip : W::CheckOutStrips())
            triggers.emplace_back(strip.size, strip.offset, n);
        mask =
            std::make_unique<BareTrigger>(Vector2{W::kMaskTriggerWidth, W::kLiquidDepth}, below, 0);
        strawEnd.m_radius = W::kStrawEndRadius;
        strawEnd.m_p.Set(W::kStrawEndX, W::kStrawEndY);
        cupInside.m_radius = W::kCupInsideSize / 2;
        cupInside.m_p.Set(0, W::kCupBottomY + Cup::kBottomLift);
        for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    }
    void Frame() {
        const auto tilt = Tilt(frame++);
        constexpr float kDegToRad = 3.14159265f / 180;
        liquidAngle = WaterRotation::StepTowards(liquidAngle,
                                                 WaterRotation::TiltTarget(tilt.x, tilt.y), kFrame);
        const b2Transform liquid(b2Vec2(0, 0), b2Rot(liquidAngle * kDegToRad));
        b2Transform still;
        still.SetIdentity();
        const Vector2 g = UIManager::GravityFor(tilt);
        teavora::bench::StepBareFrame(world, pieces, b2Vec2(g.x, g.y), accumulator, [&] {
            ++step;
            triggers[0].Find(world, liquid, step);
            for (std::size_t i = 1; i < triggers.size(); ++i) triggers[i].Find(world, still, step);
            for (const b2CircleShape* other : {&strawEnd, &cupInside}) {
                maskTouches += b2TestOverlap(&mask->shape(), 0, other, 0, liquid, still);
            }
        });
    }
};

void BM_BareBox2DFrame(benchmark::State& state) {
    BareWorld w(static_cast<int>(state.range(0)));
    for (auto _ : state) w.Frame();
    state.counters["waterBegins"] = w.triggers[0].begins;
    state.counters["maskTouches"] = w.maskTouches;
    state.SetItemsProcessed(state.iterations());
}

// Both sides in one run, alternating every few frames, each timed on the thread's CPU clock: a
// loaded machine slows both alike within a block, so the ratio holds better than that of two
// separate runs. `ratio` is the game's CPU time over the bare world's.
void BM_GameplayOverBare(benchmark::State& state) {
    constexpr int kBlockFrames = 20;
    const int count = static_cast<int>(state.range(0));
    GameWorld game(count);
    BareWorld bare(count);
    auto cpuNow = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    double gameSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const double start = cpuNow();
        for (int i = 0; i < kBlockFrames; ++i) game.Frame(true);
        const double middle = cpuNow();
        for (int i = 0; i < kBlockFrames; ++i) bare.Frame();
        gameSeconds += middle - start;
        bareSeconds += cpuNow() - middle;
    }
    state.counters["ratio"] = gameSeconds / bareSeconds;
    state.counters["game_us"] = gameSeconds * 1e6 / (kBlockFrames * state.iterations());
    state.counters["bare_us"] = bareSeconds * 1e6 / (kBlockFrames * state.iterations());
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
    for (int pieces : {15, 50, 100, 200, 500}) {
        benchmark::RegisterBenchmark("BM_GameplayOverBare", BM_GameplayOverBare)
            ->Arg(pieces)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
