/*
 * Checks that a loaded scene with one object counts its first frame.
 */
#include <gtest/gtest.h>

#include "platform/engine/Scene.h"

using namespace teavora::engine;

TEST(EngineSmoke, FrameRuns) {
    NullLogger log;
    Scene scene(log);
    scene.CreateObject("a");
    scene.Load();
    scene.Frame(1.0f / 60);
    EXPECT_EQ(scene.time().frameCount, 1);
}
