#pragma once
// Steps a bare Box2D world the way the engine steps the game's: the tilt's gravity set each
// frame (waking the pieces, as the game does), then as many fixed 0.02 s steps as a 1/60 s frame
// needs, each followed by `afterStep` (what the compared side must do after its steps too).
// Both physics benchmarks compare the engine against this.
#include <box2d/box2d.h>

#include <vector>

#include "platform/engine/GameTime.h"
#include "platform/physics/PhysicsWorld.h"

namespace teavora::bench {

inline constexpr float kBareFrame = 1.0f / 60;

template <typename AfterStep>
void StepBareFrame(b2World& world, const std::vector<b2Body*>& pieces, b2Vec2 gravity,
                   double& accumulator, AfterStep&& afterStep) {
    constexpr float kStep = engine::GameTime::kFixedDeltaTime;
    world.SetGravity(gravity);
    for (b2Body* b : pieces) b->SetAwake(true);
    accumulator += kBareFrame;
    while (accumulator + 1e-9 >= kStep) {
        accumulator -= kStep;
        world.Step(kStep, physics::PhysicsWorld::kVelocityIterations,
                   physics::PhysicsWorld::kPositionIterations);
        afterStep();
    }
}

inline void StepBareFrame(b2World& world, const std::vector<b2Body*>& pieces, b2Vec2 gravity,
                          double& accumulator) {
    StepBareFrame(world, pieces, gravity, accumulator, [] {});
}

}  // namespace teavora::bench
