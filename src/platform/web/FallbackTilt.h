#pragma once
#include "platform/engine/Vector.h"

namespace teavora::web {

// The phone's tilt for a browser without a motion sensor (a desktop browser): the arrow keys
// turn it gradually as in the desktop window, dragging with the right mouse button sideways
// turns it about the screen's axis (a quarter of the screen's width is 90 degrees), space
// shakes and R stands it upright. The reading is gravity in g, as the accelerometer gives it.
class FallbackTilt {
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

}  // namespace teavora::web
