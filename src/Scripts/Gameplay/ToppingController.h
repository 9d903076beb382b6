#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/physics/TriggerReceiver.h"

namespace teavora::physics {
class Rigidbody2D;
}
namespace teavora::platform {
class Input;
}

// One topping piece in the cup: a light piece grows heavier while the phone is not upright, a
// piece that leaves the cup is removed, and its first touch of the liquid goes "plop".
class ToppingController : public teavora::engine::Behaviour,
                          public teavora::physics::TriggerReceiver {
  public:
    static constexpr float kUprightBelowY = -0.6f;  // y acceleration at or below: upright
    static constexpr float kLightMass = 0.5f;       // pieces lighter than this change weight
    static constexpr float kTiltedMass = 1.08f;

    float mass = 0;
    teavora::physics::Rigidbody2D* rd = nullptr;
    bool isEnterWater = false;
    // A splash where the piece lands in the liquid, shown for splashSeconds under splashParent
    // (outside the topping container, so it is never counted as a piece). Optional.
    teavora::engine::Prefab splashPrefab;
    teavora::engine::Transform* splashParent = nullptr;
    float splashSeconds = 0.35f;
    float splashOffsetY = 0;  // from the piece's centre down to the surface it touched

    // The mass a piece of initial mass `initial` should have at y acceleration `y`, or the body's
    // `current` mass when the rule leaves it alone.
    static float MassFor(float initial, float current, float y);

    void OnTriggerEnter2D(teavora::physics::Collider2D& other) override;
    bool ReactsToTag(std::string_view tag) const override;

  protected:
    void Start() override;
    void Update() override;

  private:
    void Splash();

    // The scene's input, found once: every piece reads it every frame.
    const teavora::platform::Input* input_ = nullptr;
};
