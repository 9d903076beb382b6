#pragma once
#include "platform/engine/Vector.h"

namespace teavora::desktop {

// The phone's tilt played on a keyboard: held arrow keys turn the phone gradually (left/right
// about the screen's axis, up/down towards face-up or face-down), a shake is one frame with an
// extra jolt on x, and upright resets. A browser without a motion sensor also turns it by a
// sideways drag (a quarter of the screen's width is 90 degrees). The reading is gravity in g,
// as the accelerometer gives it.
class KeyboardTilt {
  public:
    static constexpr float kDegreesPerSecond = 60;
    static constexpr float kMaxRollDegrees = 180;
    static constexpr float kMaxPitchDegrees = 80;
    static constexpr float kShakeExtraG = 3;
    static constexpr float kDragDegreesPerWidth = 360;

    void SetHeld(int rollDirection, int pitchDirection) {
        roll_ = rollDirection;
        pitch_ = pitchDirection;
    }
    // A drag of `dxShare` of the screen's width since the drag began.
    void BeginDrag() { dragStartDegrees_ = rollDegrees_; }
    void Drag(float dxShare);
    void Shake() { shakePending_ = true; }
    void Upright() { rollDegrees_ = pitchDegrees_ = 0; }

    // Advances by dt seconds and returns this frame's reading.
    engine::Vector3 Update(float dt);

    float rollDegrees() const { return rollDegrees_; }

  private:
    int roll_ = 0, pitch_ = 0;  // -1, 0, +1: which way the held keys turn
    float rollDegrees_ = 0, pitchDegrees_ = 0, dragStartDegrees_ = 0;
    bool shakePending_ = false;
};

}  // namespace teavora::desktop
