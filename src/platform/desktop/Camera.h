#pragma once
#include "platform/engine/Vector.h"

namespace teavora::desktop {

// How the world is looked at: the app fills this from the scene's layout constants. Like an
// orthographic camera of fixed size: every screen shows designHeight / pixelsPerUnit world units
// of height around `center`, so a narrower screen shows less of the world's width and a wider
// one more (the scene sizes world objects to the screen's aspect where that matters).
// `maxAspect` (width / height, 0 for none) is the widest screen the world is laid out for: on a
// wider screen the view grows with the aspect, so objects sized to the aspect keep the size they
// have at maxAspect and stay within the screen's height.
struct Camera {
    float pixelsPerUnit = 100;
    engine::Vector2 center{0, 0};
    float designWidth = 1080;
    float designHeight = 1920;
    float maxAspect = 0;
};

}  // namespace teavora::desktop
