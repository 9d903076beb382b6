#pragma once
#include <algorithm>
#include <cmath>

#include "platform/engine/Vector.h"

namespace teavora::platform {

// The device's input as the game reads it: the accelerometer in g (x right, y up the screen,
// z out of the screen; upright is (0, -1, 0)) and the primary pointer. Sources (the desktop's
// events, the scenario's commands) queue changes at any time; BeginFrame, called at the start of
// each frame, makes them this frame's state, so "went down this frame" holds for exactly one
// frame.
//
// Readings are held to what a device can report: an axis beyond a phone accelerometer's full
// scale (kMaxAcceleration g) is clamped to it, a pointer beyond kMaxPointer pixels likewise, and
// a value that is not a number keeps that axis's previous reading, so no reading can leave the
// game with NaN or infinity in its physics or filters.
class Input {
  public:
    static constexpr engine::Vector3 kUpright{0, -1, 0};
    static constexpr float kMaxAcceleration = 16;  // g: the widest range phone sensors offer
    static constexpr float kMaxPointer = 100000;   // pixels, far beyond any screen

    // ---- sources ----
    void SetAcceleration(engine::Vector3 g) {
        acceleration_ = {Held(g.x, acceleration_.x, kMaxAcceleration),
                         Held(g.y, acceleration_.y, kMaxAcceleration),
                         Held(g.z, acceleration_.z, kMaxAcceleration)};
    }
    void QueuePress(float x, float y) {
        queuedDown_ = true;
        QueuePointerMove(x, y);
    }
    void QueueRelease() { queuedUp_ = true; }
    void QueuePointerMove(float x, float y) {
        pointer_ = {Held(x, pointer_.x, kMaxPointer), Held(y, pointer_.y, kMaxPointer)};
    }

    // ---- the frame ----
    void BeginFrame() {
        wentDown_ = queuedDown_;
        wentUp_ = queuedUp_;
        if (queuedDown_) held_ = true;
        if (queuedUp_) held_ = false;
        queuedDown_ = queuedUp_ = false;
    }

    // ---- what the game reads ----
    engine::Vector3 acceleration() const { return acceleration_; }
    bool pointerWentDown() const { return wentDown_; }
    bool pointerWentUp() const { return wentUp_; }
    bool pointerHeld() const { return held_; }
    engine::Vector2 pointerPosition() const { return pointer_; }  // screen pixels, y down

  private:
    static float Held(float reading, float previous, float limit) {
        if (std::isnan(reading)) return previous;
        return std::clamp(reading, -limit, limit);
    }

    engine::Vector3 acceleration_ = kUpright;
    engine::Vector2 pointer_;
    bool queuedDown_ = false, queuedUp_ = false;
    bool wentDown_ = false, wentUp_ = false, held_ = false;
};

}  // namespace teavora::platform
