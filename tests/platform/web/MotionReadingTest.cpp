#include "platform/web/MotionReading.h"

#include <gtest/gtest.h>

namespace teavora::web {
namespace {

struct MotionCase {
    const char* what;
    engine::Vector3 sensor;  // accelerationIncludingGravity, m/s²
    float angle;
    bool apple;
    engine::Vector3 game;  // the reading in g
};

class MotionReadingTest : public testing::TestWithParam<MotionCase> {};

TEST_P(MotionReadingTest, TurnsTheSensorIntoTheGamesReading) {
    const MotionCase& c = GetParam();
    const engine::Vector3 g = MotionReading::ToGameReading(c.sensor, c.angle, c.apple);
    EXPECT_NEAR(g.x, c.game.x, 1e-3) << c.what;
    EXPECT_NEAR(g.y, c.game.y, 1e-3) << c.what;
    EXPECT_NEAR(g.z, c.game.z, 1e-3) << c.what;
}

constexpr float kG = MotionReading::kStandardGravity;
INSTANTIATE_TEST_SUITE_P(
    Cases, MotionReadingTest,
    testing::Values(
        MotionCase{"upright", {0, kG, 0}, 0, false, {0, -1, 0}},
        MotionCase{"face up on a table", {0, 0, kG}, 0, false, {0, 0, -1}},
        // Turned 45 degrees to the right (clockwise), as when drinking: gravity towards +x.
        MotionCase{
            "tilted right", {-0.7071f * kG, 0.7071f * kG, 0}, 0, false, {0.7071f, -0.7071f, 0}},
        MotionCase{"iOS upright", {0, -kG, 0}, 0, true, {0, -1, 0}},
        // A landscape screen (top of the device to the left): the device's x points up the
        // screen, so the game still reads upright.
        MotionCase{"landscape, held level", {kG, 0, 0}, 90, false, {0, -1, 0}},
        MotionCase{"landscape the other way", {-kG, 0, 0}, 270, false, {0, -1, 0}},
        MotionCase{"upside down screen", {0, -kG, 0}, 180, false, {0, -1, 0}},
        MotionCase{"a negative angle is the same turn", {-kG, 0, 0}, -90, false, {0, -1, 0}}));

}  // namespace
}  // namespace teavora::web
