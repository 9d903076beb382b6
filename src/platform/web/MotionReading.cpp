#include "platform/web/MotionReading.h"

#include <cmath>
#include <numbers>

namespace teavora::web {

engine::Vector3 MotionReading::ToGameReading(engine::Vector3 a, float orientationDegrees,
                                             bool oppositeSign) {
    const float sign =
        oppositeSign ? 1.0f : -1.0f;  // the game's reading is the reaction's negative
    const engine::Vector3 g{sign * a.x / kStandardGravity, sign * a.y / kStandardGravity,
                            sign * a.z / kStandardGravity};
    // Whole quarter turns are exact; screens only ever report those.
    const int quarter = ((int(std::lround(orientationDegrees / 90)) % 4) + 4) % 4;
    switch (quarter) {
        case 1:  // top of the device to the left: the device's x points up the screen
            return {-g.y, g.x, g.z};
        case 2:
            return {-g.x, -g.y, g.z};
        case 3:
            return {g.y, -g.x, g.z};
        default:
            return g;
    }
}

}  // namespace teavora::web
