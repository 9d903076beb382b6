#pragma once
#include "platform/engine/Vector.h"

namespace teavora::web {

// The browser's `devicemotion` turned into the game's accelerometer reading. The event's
// accelerationIncludingGravity is in m/s² in the device's axes (x right, y up the device, z out
// of the screen) and reads about +9.81 on y when the phone is held upright; the game wants g in
// the screen's axes with upright (0, -1, 0), as Android's sensor gives it. Safari on iOS reports
// the opposite sign, so the page says when to flip it. The screen's orientation angle (degrees,
// counter-clockwise, as screen.orientation.angle) turns device axes into screen axes, so a
// phone whose browser ignores the portrait lock still tilts the drink the way it is held.
class MotionReading {
  public:
    static constexpr float kStandardGravity = 9.81f;  // m/s² per g

    static engine::Vector3 ToGameReading(engine::Vector3 metresPerSecond2, float orientationDegrees,
                                         bool oppositeSign);
};

}  // namespace teavora::web
