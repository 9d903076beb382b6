#pragma once
#include "scene/SceneContext.h"

// The gameplay world: the cup at the origin, the liquid with its level mask, the straw, the
// topping container, the drop markers and the topping templates.
class WorldBuilder {
  public:
    // World layout, in world units (1 unit = 100 design pixels; the camera looks at kCameraY).
    static constexpr float kPixelsPerUnit = 100.0f;
    static constexpr float kCameraY = -3.0f;
    static constexpr float kCupRimY = -0.8f;
    static constexpr float kCupBottomY = -10.4f;
    static constexpr float kCupRimHalfWidth = 3.4f;
    static constexpr float kCupBottomHalfWidth = 2.7f;
    static constexpr float kDropY = 3.2f;
    static constexpr float kDropHalfSpan = 1.8f;

    static void Build(SceneContext& context);
};
