/*
 * Moves the liquid by shifting the mask and turning this object. Fill raises the mask a step per
 * frame and, once full, sets readyToDrink, which lets Update turn the surface with the phone. In
 * Mode_AddMilkTea the pointer starts and stops the fill, and a full cup moves the recipe on to
 * toppings. ResetGameplay undoes all of this.
 */
#include "Scripts/Gameplay/WaterRotation.h"

#include <algorithm>
#include <cmath>

#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/UIManager.h"
#include "Scripts/Services/FirebaseManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"

using teavora::engine::Routine;
using teavora::engine::WaitForEndOfFrame;
using teavora::engine::WaitForSeconds;

namespace {
constexpr float kHalfTurn = 180.0f;  // degrees
constexpr float kFullTurn = 360.0f;
}  // namespace

WaterRotation* WaterRotation::instance = nullptr;

void WaterRotation::Awake() {
    instance = this;
}

void WaterRotation::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void WaterRotation::OnEnable() {
    // In Mode_AddMilkTea the cup waits for the player's finger instead of filling by itself.
    if (GameManager::instance->startMode != Mode_AddMilkTea) StartFill();
}

void WaterRotation::InitWaterManual() {
    StartFill();
}

void WaterRotation::StartFill() {
    // Only one fill routine ever runs: a second would raise the level twice as fast and its
    // handle would be lost to ResetGameplay.
    StopCoroutine(initCoroutine);
    initCoroutine = StartCoroutine(Fill());
}

// Continues from the mask's present level, so lifting the finger and pressing again resumes the
// pour. From -11 to -1.5 at 0.05 a frame takes about 190 frames, whatever the frame rate.
Routine WaterRotation::Fill() {
    if (pouringSound) pouringSound->Play();
    auto& mask = spriteMask->transform();
    while (mask.localPosition().y < kFullLevel) {
        auto level = mask.localPosition();
        level.y += kRisePerFrame;
        mask.SetLocalPosition(level);
        co_await WaitForEndOfFrame{};
    }
    readyToDrink = true;
    GameManager& gm = *GameManager::instance;
    if (gm.startMode == Mode_AddMilkTea) {
        FirebaseManager::TrackEvent("PLAY_DIY_STEP_4");
        gm.startMode = Mode_AddTopping;
        uiManager->SetUIForMode();
    }
    initCoroutine = {};
    if (pouringSound) pouringSound->Stop();
}

void WaterRotation::Update() {
    const auto& input = Service<teavora::platform::Input>();
    if (readyToDrink) {
        const auto a = input.acceleration();
        if (std::fabs(a.y) < kFlatThreshold && std::fabs(a.x) < kFlatThreshold) {
            StartCoroutine(LevelToZeroStep());
        } else {
            StartCoroutine(TiltStep());
        }
    }
    const bool pouring = GameManager::instance->startMode == Mode_AddMilkTea;
    if (input.pointerWentDown() && pouring) StartFill();
    if (input.pointerWentUp() && pouring) {
        if (pouringSound) pouringSound->Stop();
        StopCoroutine(initCoroutine);
    }
}

// With x = 0.5 the target is 45 at y = -0.8 but 180 - 45 = 135 at y = 0.8; x = -0.5 there gives
// -135.
float WaterRotation::TiltTarget(float x, float y) {
    float target = kDegreesPerG * x;
    if (y > 0 && target >= 0) {
        target = kHalfTurn - target;
    } else if (y > 0 && target < 0) {
        target = -kHalfTurn - target;
    }
    return target;
}

float WaterRotation::StepTowards(float current, float target, float t) {
    // Wraps the gap into one turn, then takes the short way: from 350 to 10 the gap of -340
    // becomes 20, and from 10 to 350 it becomes 340, then -20.
    float d = (target - current) - kFullTurn * std::floor((target - current) / kFullTurn);
    d = std::clamp(d, 0.0f, kFullTurn);
    if (d > kHalfTurn) d -= kFullTurn;
    return current + d * t;
}

Routine WaterRotation::TiltStep() {
    const auto a = Service<teavora::platform::Input>().acceleration();
    const float target = TiltTarget(a.x, a.y);
    co_await WaitForSeconds{kTiltStepDelay};
    // Checked again because ResetGameplay may have run during the delay, and a late step would
    // tilt the emptied cup.
    if (readyToDrink) TurnTowards(target);
}

Routine WaterRotation::LevelToZeroStep() {
    TurnTowards(0);
    co_await WaitForSeconds{kTiltStepDelay};
}

void WaterRotation::TurnTowards(float angle) {
    // Capped at 1 so a very long frame lands on the target instead of overshooting it.
    const float t = std::clamp(time().deltaTime, 0.0f, 1.0f);
    transform().SetEulerZ(StepTowards(transform().eulerZ(), angle, t));
}

void WaterRotation::ResetGameplay() {
    if (pouringSound && pouringSound->isPlaying()) pouringSound->Stop();
    if (initCoroutine) StopCoroutine(initCoroutine);
    if (readyToDrink) readyToDrink = false;
    spriteMask->transform().SetLocalPosition({0, kEmptyLevel, 0});
    transform().SetLocalRotationZ(0);
    // Goes backwards so that removing a child cannot shift the ones still to be visited.
    for (int i = toppingContainer->childCount() - 1; i >= 0; --i) {
        scene().Destroy(toppingContainer->GetChild(i).gameObject());
    }
}
