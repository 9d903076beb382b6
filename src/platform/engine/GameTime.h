#pragma once
#include <cstdint>

namespace teavora::engine {

// The clocks a frame sees. Scaled time drives gameplay (routines' second waits, fixed steps);
// real time ignores the time scale and drives real-time delays. Both only move between frames.
struct GameTime {
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime =
        1.0f / 3.0f;  // longest frame the fixed steps catch up on

    float deltaTime = 0;          // scaled seconds of this frame
    float unscaledDeltaTime = 0;  // real seconds of this frame
    float fixedDeltaTime = kFixedDeltaTime;
    double time = 0;  // scaled seconds since the scene started
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;  // frames completed before this one
    bool inFixedStep = false;     // true while FixedUpdate and the physics step run
};

}  // namespace teavora::engine
