#pragma once
#include <array>

#include "platform/engine/Vector.h"
#include "scene/SceneContext.h"

// The gameplay world: the cup at the origin with its corner markers and colliders, the liquid
// with its level mask and triggers, the straw, the topping container, the drop markers, the
// "CheckOut" frame around the play area and the topping templates.
class WorldBuilder {
  public:
    using Vector2 = teavora::engine::Vector2;

    // World layout, in world units (1 unit = 100 design pixels; the camera looks at kCameraY).
    static constexpr float kPixelsPerUnit = 100.0f;
    static constexpr float kCameraY = -3.5f;
    // The widest screen (width / height) the world is laid out for: a tablet's 3:4. The world
    // scales with the aspect up to there; wider screens see it at that size.
    static constexpr float kMaxAspect = 0.75f;
    // The glass's inner walls, as the pieces meet them and the "cup" art draws them: the half
    // widths near the rim and at the foot.
    static constexpr float kCupRimY = -0.8f;
    static constexpr float kCupBottomY = -10.4f;
    static constexpr float kCupRimHalfWidth = 3.4f;
    static constexpr float kCupBottomHalfWidth = 2.7f;
    static constexpr float kDropY = 3.2f;
    static constexpr float kDropHalfSpan = 1.8f;

    // Drinking. The liquid turns about the origin, so tilted towards the right its surface
    // rises on that side; the straw's end sits just beyond the right lip, above the full level,
    // and lower (in the tilted liquid's frame) than the cup's inside trigger at the bottom. So
    // upright nothing is drunk, and held at accel (0.7, -0.7) the liquid covers the end until the
    // bottom trigger is dry: the cup is drunk to the end in about 8 s.
    static constexpr float kStrawEndX = 4.8f;
    static constexpr float kStrawEndY = -1.2f;
    static constexpr float kStrawEndRadius = 0.15f;
    static constexpr float kDrinkSpeed = 0.4f;  // mask units per second

    // The liquid's triggers, below its surface in the turning liquid's frame: the water the
    // pieces fall into (the cup's width) and the mask's own trigger (the straw and the cup's
    // inside test against it). The mask's is much wider than the cup because the cup's bottom
    // swings sideways in that frame as the liquid turns about the origin: at 90 degrees the
    // bottom is 10 units off the liquid's centre line.
    static constexpr float kLiquidDepth = 14.0f;
    static constexpr float kMaskTriggerWidth = 24.0f;
    static constexpr float kCupInsideSize = 0.5f;  // the bottom trigger: a small disc

    // The "CheckOut" frame: four strips well outside the screen, so a piece that leaves the cup
    // (over the rim, or up through the mouth with the phone upside down) is removed.
    struct Strip {
        Vector2 offset, size;
    };
    static constexpr float kOutInnerX = 8.0f;
    static constexpr float kOutTopY = 9.0f;
    static constexpr float kOutBottomY = -15.0f;
    static constexpr float kOutThickness = 4.0f;
    static constexpr std::array<Strip, 4> CheckOutStrips() {
        const float height = kOutTopY - kOutBottomY + 2 * kOutThickness;
        const float width = 2 * (kOutInnerX + kOutThickness);
        const float midY = (kOutTopY + kOutBottomY) / 2;
        return {{{{0, kOutTopY + kOutThickness / 2}, {width, kOutThickness}},
                 {{0, kOutBottomY - kOutThickness / 2}, {width, kOutThickness}},
                 {{-kOutInnerX - kOutThickness / 2, midY}, {kOutThickness, height}},
                 {{kOutInnerX + kOutThickness / 2, midY}, {kOutThickness, height}}}};
    }

    static void Build(SceneContext& context);
};
