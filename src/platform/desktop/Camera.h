#pragma once
#include "platform/engine/Vector.h"

namespace teavora::desktop {

// How the world is looked at: the app fills this from the scene's layout constants. The design
// screen (1080 x 1920) shows `pixelsPerUnit` design pixels per world unit around `center`; on a
// real screen the design view is scaled to fit, so the whole of it is always visible.
struct Camera {
    float pixelsPerUnit = 100;
    engine::Vector2 center{0, 0};
    float designWidth = 1080;
    float designHeight = 1920;
};

}  // namespace teavora::desktop
