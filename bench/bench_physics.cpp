// One frame of the drinking screen's physics: a cup (edge chain) holding N small topping pieces
// while the phone tilts back and forth, through our physics layer and engine frame, next to a
// bare Box2D world stepping the same bodies. The ratio of the two is the layer's overhead.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include "BareWorldCadence.h"

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using teavora::engine::GameObject;
using teavora::engine::Vector2;
namespace physics = teavora::physics;

constexpr float kFrame = 1.0f / 60;
constexpr float kGravity = 9.81f;
// One full swing takes 2 * pi / 0.05, about 126 frames or 2.1 s of simulated time.
constexpr float kTiltPerFrame = 0.05f;  // radians of the tilt wave per frame
constexpr float kTiltAmount = 0.6f;     // at most 0.6 g sideways
constexpr float kCupHalfWidth = 3;
constexpr float kCupHeight = 8;
constexpr float kPieceSize = 0.16f;  // box side, circle diameter
constexpr float kPieceSpacing = 0.22f;
constexpr float kMinMass = 0.3f, kMaxMass = 1.0f;
// This is 2 s of simulated time; the highest of 500 pieces starts at y = 4.4, a free fall of just
// under 1 s.
constexpr int kWarmUpFrames = 120;  // let the pieces land before measuring
constexpr unsigned kSeed = 7;

// An open chain from the right rim down, across the floor and up to the left rim: four points make
// three walls, and the top stays open.
const std::vector<Vector2> kCup{{kCupHalfWidth, kCupHeight},
                                {kCupHalfWidth, 0},
                                {-kCupHalfWidth, 0},
                                {-kCupHalfWidth, kCupHeight}};

struct Piece {
    Vector2 at;
    bool round;
    float mass;
};

// The same pieces for both worlds: a grid inside the cup, alternately discs and boxes.
std::vector<Piece> Pieces(int count) {
    // A generator seeded afresh on each call gives both worlds the same masses in the same order;
    // one shared between calls would make the two sides differ.
    std::mt19937 random(kSeed);
    std::uniform_real_distribution<float> mass(kMinMass, kMaxMass);
    // 5.78 / 0.22 truncates to 26 columns, with centres from x = -2.78 to 2.72, so no piece starts
    // inside a wall. Piece 499 lands in row 19 at y = 4.4, well below the rim at 8. As 26 is even,
    // each column holds a single shape.
    const int perRow = static_cast<int>((2 * kCupHalfWidth - kPieceSpacing) / kPieceSpacing);
    std::vector<Piece> out;
    for (int i = 0; i < count; ++i) {
        const float x = -kCupHalfWidth + kPieceSpacing * (1 + i % perRow);
        const float y = kPieceSpacing * (1 + i / perRow);
        out.push_back({{x, y}, i % 2 == 0, mass(random)});
    }
    return out;
}

Vector2 Tilt(int frame) {
    // Only the sideways part swings, up to 0.6 * 9.81 = 5.9 either way; the downward pull stays at
    // a full g.
    return {kTiltAmount * kGravity * std::sin(frame * kTiltPerFrame), -kGravity};
}

// ---------------------------------------------------------------- through the layer

struct LayerWorld {
    // Members are built in this order and destroyed in reverse: the scene is constructed from the
    // log and the world from the scene, so keep the order.
    teavora::engine::NullLogger log;
    teavora::engine::Scene scene{log};
    physics::PhysicsWorld world{scene};
    int frame = 0;

    LayerWorld(int count, bool liquid) {
        GameObject& cup = scene.CreateObject("cup");
        cup.AddComponent<physics::EdgeCollider2D>().SetPoints(kCup);
        if (liquid) {  // the liquid's trigger over the lower half of the cup
            GameObject& water = scene.CreateObject("water");
            water.SetTag("Water");
            // Centred at y = 2 with a height of 4, the box spans y from 0 to 4 and the cup's full
            // width.
            water.transform().SetLocalPosition({0, kCupHeight / 4, 0});
            auto& box = water.AddComponent<physics::BoxCollider2D>();
            box.SetSize({2 * kCupHalfWidth, kCupHeight / 2});
            box.SetIsTrigger(true);
        }
        GameObject& toppings = scene.CreateObject("toppings");
        for (const Piece& p : Pieces(count)) {
            GameObject& o = scene.CreateObject("piece", &toppings);
            o.transform().SetLocalPosition({p.at.x, p.at.y, 0});
            o.AddComponent<physics::Rigidbody2D>().SetMass(p.mass);
            if (p.round) {
                o.AddComponent<physics::CircleCollider2D>().SetRadius(kPieceSize / 2);
            } else {
                o.AddComponent<physics::BoxCollider2D>().SetSize({kPieceSize, kPieceSize});
            }
        }
        scene.Load();
        // The warm-up advances the frame counter too, so measuring starts at frame 120 of the tilt
        // wave, as it does in the bare world.
        for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    }
    void Frame() {
        world.SetGravity(Tilt(frame++));
        scene.Frame(kFrame);
    }
};

void RunLayer(benchmark::State& state, bool liquid) {
    // The world is built and warmed up before the loop, which keeps that cost out of the timing.
    LayerWorld w(static_cast<int>(state.range(0)), liquid);
    for (auto _ : state) w.Frame();
    state.SetItemsProcessed(state.iterations());
}

void BM_LayerFrame(benchmark::State& state) {
    RunLayer(state, true);
}
// The bare world has no trigger, so this run is its like-for-like partner; the gap to
// BM_LayerFrame is what the liquid costs.
void BM_LayerFrameWithoutLiquid(benchmark::State& state) {
    RunLayer(state, false);
}

// ---------------------------------------------------------------- bare Box2D

struct BareWorld {
    b2World world{b2Vec2(0, -kGravity)};
    std::vector<b2Body*> pieces;
    // Carries unused time between frames: a 1/60 s frame is shorter than a 0.02 s step, so six
    // frames make about five steps and some frames make none.
    double accumulator = 0;
    int frame = 0;

    explicit BareWorld(int count) {
        b2BodyDef cupDef;
        b2Body* cup = world.CreateBody(&cupDef);
        // Starts at 1 because each edge joins a point to the one before it.
        for (std::size_t i = 1; i < kCup.size(); ++i) {
            b2EdgeShape edge;
            edge.SetTwoSided(b2Vec2(kCup[i - 1].x, kCup[i - 1].y), b2Vec2(kCup[i].x, kCup[i].y));
            cup->CreateFixture(&edge, 0);
        }
        for (const Piece& p : Pieces(count)) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(p.at.x, p.at.y);
            b2Body* body = world.CreateBody(&def);
            b2FixtureDef fixture;
            b2CircleShape circle;
            b2PolygonShape box;
            circle.m_radius = kPieceSize / 2;
            box.SetAsBox(kPieceSize / 2, kPieceSize / 2);
            // Box2D clones the shape in CreateFixture, so these locals may go out of scope
            // afterwards.
            fixture.shape = p.round ? static_cast<b2Shape*>(&circle) : &box;
            fixture.density = 1;
            fixture.friction = physics::Collider2D::kDefaultFriction;
            body->CreateFixture(&fixture);
            b2MassData mass;
            body->GetMassData(&mass);
            // The inertia must be scaled before the mass is overwritten, or the ratio would be 1.
            // A box of density 1 weighs 0.16 * 0.16 = 0.0256, so a wanted mass of 0.64 multiplies
            // its inertia by 25.
            mass.I *= p.mass / mass.mass;
            mass.mass = p.mass;
            body->SetMassData(&mass);
            pieces.push_back(body);
        }
        for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    }
    void Frame() {
        const Vector2 g = Tilt(frame++);
        teavora::bench::StepBareFrame(world, pieces, b2Vec2(g.x, g.y), accumulator);
    }
};

void BM_Box2DFrame(benchmark::State& state) {
    BareWorld w(static_cast<int>(state.range(0)));
    for (auto _ : state) w.Frame();
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_LayerFrame)->Arg(15)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayerFrameWithoutLiquid)->Arg(15)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Box2DFrame)->Arg(15)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
