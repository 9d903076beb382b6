#include <gtest/gtest.h>

#include "platform/engine/Scene.h"

namespace teavora::engine {
namespace {

constexpr float kTransformTolerance = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTransformTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTransformTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTransformTolerance);
}

class TransformMath : public ::testing::Test {
  protected:
    TransformMath() {
        // A cup turned a quarter to the left and stretched, holding a straw.
        parent.transform().SetLocalPosition({10, 5, 0});
        parent.transform().SetLocalRotationZ(90);
        parent.transform().SetLocalScale({2, 3, 1});
        child.transform().SetLocalPosition({1, 1, 0});
        child.transform().SetLocalRotationZ(30);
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
    EXPECT_NEAR(child.transform().eulerZ(), 120, kTransformTolerance);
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
    parent.transform().SetLocalPosition({0, 0, 0});  // moving the parent moves the child
    ExpectNear(child.transform().position(), {-14, 7, 0});
}

TEST_F(TransformMath, EulerZStaysWithinAFullTurn) {
    struct Case {
        float parentZ, childZ, expected;
    };
    for (const Case c : {Case{90, 30, 120}, Case{-90, -30, 240}, Case{350, 20, 10}, Case{720, 0, 0},
                         Case{-360, -1e-6f, 0}, Case{180, 180, 0}}) {
        parent.transform().SetLocalRotationZ(c.parentZ);
        child.transform().SetLocalRotationZ(c.childZ);
        const float z = child.transform().eulerZ();
        EXPECT_GE(z, 0.0f);
        EXPECT_LT(z, 360.0f);
        EXPECT_NEAR(z, c.expected, kTransformTolerance) << c.parentZ << " + " << c.childZ;
    }
    child.transform().SetEulerZ(45);
    EXPECT_NEAR(child.transform().eulerZ(), 45, kTransformTolerance);
}

// What follows an object every frame reads its pose again only when the stamp changed: any
// change that moves it in the world changes the stamp (its own values, an ancestor's, a new
// parent), and the pose then read is the world position and rotation of that moment.
TEST_F(TransformMath, PoseStampChangesWithEveryMoveAndOnlyThen) {
    // The shelf has been changed as often as the cup will have been by the time the straw moves
    // onto it: a stamp that only added up the changes along the chain would read the same.
    GameObject& other = scene.CreateObject("Shelf");
    for (float x : {1.0f, 2.0f, 3.0f, 4.0f, -3.0f}) other.transform().SetLocalPosition({x, 0, 0});
    const Transform& t = child.transform();
    std::uint64_t stamp = t.poseStamp();
    auto expectMoved = [&](const char* what) {
        EXPECT_NE(t.poseStamp(), stamp) << what;
        stamp = t.poseStamp();
        ExpectNear(t.pose().position, t.position());
        EXPECT_EQ(t.pose().eulerZ, t.eulerZ()) << what;
    };
    ExpectNear(t.pose().position, {7, 7, 0});
    child.transform().SetLocalPosition({1, 1, 0});  // the same values: nothing moved
    parent.transform().SetLocalRotationZ(90);
    EXPECT_EQ(t.poseStamp(), stamp);

    parent.transform().SetLocalPosition({0, 5, 0});
    expectMoved("the parent moved");
    parent.transform().SetLocalScale({1, 1, 1});
    expectMoved("the parent rescaled");
    child.transform().SetEulerZ(10);
    expectMoved("turned");
    child.SetParent(&other);
    expectMoved("a new parent");
    ExpectNear(t.pose().position, {-2, 1, 0});
    child.SetParent(&parent);
    expectMoved("back under the first parent");
    EXPECT_EQ(t.parent(), &parent.transform());
    child.SetParent(nullptr);
    expectMoved("to the roots");
    EXPECT_EQ(t.parent(), nullptr);
    ExpectNear(t.pose().position, {1, 1, 0});
}

}  // namespace
}  // namespace teavora::engine
