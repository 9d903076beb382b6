#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace teavora::audio {
class AudioSource;
}
class GameManager;
class UIManager;

// The liquid in the cup: fills it, keeps the surface level while the phone tilts, and empties
// the cup. The level is the local y of the mask object: -11 empty, -1.5 full.
class WaterRotation : public teavora::engine::Behaviour {
  public:
    static constexpr float kEmptyLevel = -11.0f;
    static constexpr float kFullLevel = -1.5f;
    static constexpr float kRisePerFrame = 0.05f;
    static constexpr float kFlatThreshold = 0.15f;
    static constexpr float kDegreesPerG = 90.0f;
    static constexpr double kTiltStepDelay = 0.01;

    static WaterRotation* instance;

    teavora::engine::GameObject* spriteMask = nullptr;
    teavora::engine::Transform* toppingContainer = nullptr;
    GameManager* gameManager = nullptr;
    UIManager* uiManager = nullptr;
    bool readyToDrink = false;
    teavora::engine::Coroutine initCoroutine;
    // The pouring sound (the behaviour's own audio source).
    teavora::audio::AudioSource* pouringSound = nullptr;

    void InitWaterManual();
    void ResetGameplay();

    // The angle the surface eases towards for an acceleration in g: 90 degrees per g of x,
    // mirrored through +-180 when the phone's top points down.
    static float TiltTarget(float x, float y);
    // One shortest-arc step from `current` (degrees in [0, 360)) towards `target`, closing the
    // fraction `t` of the gap.
    static float StepTowards(float current, float target, float t);

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void StartFill();
    teavora::engine::Routine Fill();
    teavora::engine::Routine TiltStep();
    teavora::engine::Routine LevelToZeroStep();
    void TurnTowards(float angle);
};
