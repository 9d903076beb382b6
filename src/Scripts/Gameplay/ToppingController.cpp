/*
 * Ties one topping piece to the phone's tilt and to the cup's triggers. Start records the body's
 * own mass, and Update then compares the tilt with it each frame, writing a new mass only when
 * MassFor asks for a change. Contacts do the rest: one tag destroys the piece, the other sets off
 * the sound and Splash.
 */
#include "Scripts/Gameplay/ToppingController.h"

#include "Scripts/Services/AudioManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
constexpr const char* kTagCheckOut = "CheckOut";
constexpr const char* kTagWater = "Water";
constexpr const char* kDropSound = "drop_water";
}  // namespace

// A piece of 0.3 becomes 1.08 at y -0.2 and returns to 0.3 at y -0.8; one of 0.5 or more keeps its
// mass. Exactly -0.6 counts as upright.
float ToppingController::MassFor(float initial, float current, float y) {
    if (y > kUprightBelowY && initial < kLightMass) return kTiltedMass;
    if (y <= kUprightBelowY && current != initial) return initial;
    return current;
}

void ToppingController::Start() {
    if (rd) mass = rd->mass();
    input_ = &Service<teavora::platform::Input>();
}

void ToppingController::Update() {
    if (!rd || !input_) return;
    const float y = input_->acceleration().y;
    const float wanted = MassFor(mass, rd->mass(), y);
    if (wanted != rd->mass()) rd->SetMass(wanted);
}

void ToppingController::Splash() {
    if (!splashPrefab.valid() || !splashParent) return;
    auto& splash = scene().Instantiate(splashPrefab, splashParent->gameObject());
    const auto at = transform().position();
    splash.transform().SetPosition({at.x, at.y + splashOffsetY, 0});
    scene().Destroy(splash, splashSeconds);
}

bool ToppingController::ReactsToTag(std::string_view tag) const {
    return tag == kTagCheckOut || tag == kTagWater;
}

void ToppingController::OnTriggerEnter2D(teavora::physics::Collider2D& other) {
    if (other.CompareTag(kTagCheckOut)) scene().Destroy(gameObject());
    if (other.CompareTag(kTagWater) && !isEnterWater) {
        // Never cleared here, so a piece bobbing through the surface sounds and splashes once.
        isEnterWater = true;
        if (AudioManager::Instance) AudioManager::Instance->PlaySound(kDropSound, 1, 1);
        Splash();
    }
}
