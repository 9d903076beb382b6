#include <gtest/gtest.h>

#include "platform/engine/Scene.h"

namespace teavora::engine {
namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class TransformMath : public ::testing::Test {
  protected:
    TransformMath() {
        // A cup turned a quarter to the left and stretched, holding a straw.
        parent.transform().localPosition = {10, 5, 0};
        parent.transform().localRotationZ = 90;
        parent.transform().localScale = {2, 3, 1};
        child.transform().localPosition = {1, 1, 0};
        child.transform().localRotationZ = 30;
    }
    NullLogger log;
    Scene scene{log};
    GameObject& parent = scene.CreateObject("Cup");
    GameObject& child = scene.CreateObject("Straw", &parent);
};

TEST_F(TransformMath, WorldFollowsAScaledAndRotatedParent) {
    // (1,1) scaled to (2,3), turned 90 degrees to (-3,2), moved by (10,5).
    ExpectNear(child.transform().position(), {7, 7, 0});
    ExpectNear(parent.transform().TransformPoint({1, 0, 0}), {10, 7, 0});
    EXPECT_NEAR(child.transform().eulerZ(), 120, kTolerance);
    ExpectNear(child.transform().lossyScale(), {2, 3, 1});
}

TEST_F(TransformMath, InverseUndoesTransformAndSetPositionLandsThere) {
    const Transform& t = child.transform();
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1.5f, -2, 0}, Vector3{-7, 3, 2}}) {
        ExpectNear(t.InverseTransformPoint(t.TransformPoint(p)), p);
        ExpectNear(t.TransformPoint(t.InverseTransformPoint(p)), p);
    }
    child.transform().SetPosition({-4, 12, 0});
    ExpectNear(child.transform().position(), {-4, 12, 0});
    parent.transform().localPosition = {0, 0, 0};  // moving the parent moves the child
    ExpectNear(child.transform().position(), {-14, 7, 0});
}

TEST_F(TransformMath, EulerZStaysWithinAFullTurn) {
    struct Case {
        float parentZ, childZ, expected;
    };
    for (const Case c : {Case{90, 30, 120}, Case{-90, -30, 240}, Case{350, 20, 10}, Case{720, 0, 0},
                         Case{-360, -1e-6f, 0}, Case{180, 180, 0}}) {
        parent.transform().localRotationZ = c.parentZ;
        child.transform().localRotationZ = c.childZ;
        const float z = child.transform().eulerZ();
        EXPECT_GE(z, 0.0f);
        EXPECT_LT(z, 360.0f);
        EXPECT_NEAR(z, c.expected, kTolerance) << c.parentZ << " + " << c.childZ;
    }
    child.transform().SetEulerZ(45);
    EXPECT_NEAR(child.transform().eulerZ(), 45, kTolerance);
}

}  // namespace
}  // namespace teavora::engine
