/*
 * Gives physics tests a live scene with a physics world on it and turns trigger callbacks into
 * text that can be compared. A test builds its objects, loads the scene, advances it by frames or
 * seconds and then checks lines, the list that the fixture's trigger logs all write to.
 */
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TriggerReceiver.h"

namespace teavora::physics::testing {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Writes "<object> enter|exit <other tag>" for every trigger callback, with whether the object
// and the other side were still active when it heard the last exit.
class TriggerLog : public engine::Behaviour, public TriggerReceiver {
  public:
    explicit TriggerLog(std::vector<std::string>& lines) : lines_(&lines) {}
    void OnTriggerEnter2D(Collider2D& other) override { Write("enter", other); }
    void OnTriggerExit2D(Collider2D& other) override { Write("exit", other); }
    bool activeAtLastExit = true;
    bool otherActiveAtLastExit = true;

  private:
    void Write(const char* what, Collider2D& other) {
        // Compares as std::string because == on two char pointers would compare addresses, not
        // text.
        if (std::string(what) == "exit") {
            // Read during the callback, since the objects may be shown again or destroyed before
            // the test looks.
            activeAtLastExit = gameObject().activeInHierarchy();
            otherActiveAtLastExit = other.gameObject().activeInHierarchy();
        }
        lines_->push_back(gameObject().name() + " " + what + " " + other.tag());
    }
    std::vector<std::string>* lines_;
};

class PhysicsSceneTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.Frame(kFrame);
    }
    // The cast drops any fraction, so a run can end up to one frame short.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame)); }

    GameObject& Object(const std::string& name, Vector2 at, const std::string& tag = "",
                       GameObject* parent = nullptr) {
        GameObject& o = scene.CreateObject(name, parent);
        o.transform().SetLocalPosition({at.x, at.y, 0});
        o.SetTag(tag);
        return o;
    }
    // A trigger object that logs what it touches.
    template <class Shape>
    Shape& Trigger(GameObject& o) {
        auto& shape = o.AddComponent<Shape>();
        shape.SetIsTrigger(true);
        o.AddComponent<TriggerLog>(lines);
        return shape;
    }

    // The order matters: the scene is built on the logger and the world on the scene, and
    // destruction runs in reverse.
    engine::NullLogger log;
    engine::Scene scene{log};
    PhysicsWorld world{scene};
    std::vector<std::string> lines;
};

}  // namespace teavora::physics::testing
