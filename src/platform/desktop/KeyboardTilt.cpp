/*
 * Turns held keys, drags and shakes into a gravity vector: the setters and Drag change the stored
 * angles or flags, and Update integrates and converts them once per frame.
 */
#include "platform/desktop/KeyboardTilt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace teavora::desktop {

void KeyboardTilt::Drag(float dxShare) {
    // Measured from the angle BeginDrag saved, so repeated calls do not accumulate: from 0, a
    // share of 0.25 gives 90 degrees.
    rollDegrees_ = std::clamp(dragStartDegrees_ + dxShare * kDragDegreesPerWidth, -kMaxRollDegrees,
                              kMaxRollDegrees);
}

engine::Vector3 KeyboardTilt::Update(float dt) {
    rollDegrees_ = std::clamp(rollDegrees_ + float(roll_) * kDegreesPerSecond * dt,
                              -kMaxRollDegrees, kMaxRollDegrees);
    pitchDegrees_ = std::clamp(pitchDegrees_ + float(pitch_) * kDegreesPerSecond * dt,
                               -kMaxPitchDegrees, kMaxPitchDegrees);
    constexpr float kRadians = std::numbers::pi_v<float> / 180;
    const float roll = rollDegrees_ * kRadians, pitch = pitchDegrees_ * kRadians;
    // Upright is (0, -1, 0); turning right brings gravity towards +x.
    engine::Vector3 g{std::sin(roll) * std::cos(pitch), -std::cos(roll) * std::cos(pitch),
                      -std::sin(pitch)};
    // Added after the rotation and cleared at once, so the stored angles are untouched.
    if (shakePending_) {
        g.x += kShakeExtraG;
        shakePending_ = false;
    }
    return g;
}

}  // namespace teavora::desktop
