#include "platform/desktop/KeyboardTilt.h"

#include <gtest/gtest.h>

namespace teavora::desktop {
namespace {

TEST(KeyboardTilt, HeldKeysTiltGraduallyShakeJoltsOnceUprightResets) {
    KeyboardTilt tilt;
    auto g = tilt.Update(1.0f / 60);
    EXPECT_FLOAT_EQ(g.x, 0);
    EXPECT_FLOAT_EQ(g.y, -1);
    tilt.SetHeld(+1, 0);
    for (int i = 0; i < 45; ++i) g = tilt.Update(1.0f / 60);  // 0.75 s at 60 degrees a second
    EXPECT_NEAR(g.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(g.y, -0.7071f, 1e-3f);
    tilt.SetHeld(0, 0);
    tilt.Shake();
    EXPECT_NEAR(tilt.Update(1.0f / 60).x, 0.7071f + KeyboardTilt::kShakeExtraG, 1e-3f);
    EXPECT_NEAR(tilt.Update(1.0f / 60).x, 0.7071f, 1e-3f);
    tilt.SetHeld(+1, 0);
    for (int i = 0; i < 600; ++i) tilt.Update(1.0f / 60);
    EXPECT_FLOAT_EQ(tilt.rollDegrees(), KeyboardTilt::kMaxRollDegrees);  // upside down, no further
    tilt.SetHeld(0, 0);
    tilt.Upright();
    g = tilt.Update(1.0f / 60);
    EXPECT_NEAR(g.x, 0, 1e-6f);
    EXPECT_NEAR(g.y, -1, 1e-6f);
}

TEST(KeyboardTilt, DraggingAQuarterOfTheScreenTurnsThePhoneAQuarterTurn) {
    KeyboardTilt tilt;
    tilt.BeginDrag();
    tilt.Drag(0.125f);
    EXPECT_NEAR(tilt.rollDegrees(), 45, 1e-3);
    const engine::Vector3 g = tilt.Update(0);
    EXPECT_NEAR(g.x, 0.7071f, 1e-3);
    EXPECT_NEAR(g.y, -0.7071f, 1e-3);
    // A second drag starts where the first left the phone; turning stops at upside down.
    tilt.BeginDrag();
    tilt.Drag(1.0f);
    EXPECT_EQ(tilt.rollDegrees(), KeyboardTilt::kMaxRollDegrees);
    tilt.Upright();
    tilt.Shake();
    EXPECT_NEAR(tilt.Update(0).x, KeyboardTilt::kShakeExtraG, 1e-3);
    EXPECT_NEAR(tilt.Update(0).x, 0, 1e-3);  // a shake lasts one frame
}

}  // namespace
}  // namespace teavora::desktop
