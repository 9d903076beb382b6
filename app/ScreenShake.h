#pragma once
#include <cstdint>

#include "platform/engine/Vector.h"

namespace teavora::app {

// The window has no vibrator: a vibration the game asks for shows as a short shake of the whole
// picture instead, longer for longer buzzes (a catalogue tap's 1 ms is a tick, a shake's 75 ms a
// clear jolt), never past kLongestSeconds.
class ScreenShake {
  public:
    static constexpr double kSecondsPerMillisecond = 0.002;
    static constexpr double kShortestSeconds = 0.06;
    static constexpr double kLongestSeconds = 0.3;
    static constexpr float kAmplitudeShare = 0.012f;  // of the window's width
    static constexpr double kSwingsPerSecond = 30;

    void Vibrate(double now, std::int64_t milliseconds);
    // How far to move the picture now, in pixels, on a window `width` wide; zero when still.
    engine::Vector2 Offset(double now, int width) const;

  private:
    double start_ = 0, end_ = 0;
};

}  // namespace teavora::app
