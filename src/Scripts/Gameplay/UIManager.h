#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class GameManager;
class AdsUtilities;

// The gameplay screen: switches its panels for the mode, wires its back and drink buttons, and
// every frame turns the accelerometer into the world's gravity and into shake detection.
class UIShakeDIY;

class UIManager : public teavora::engine::Behaviour {
  public:
    static constexpr float kGravityScale = 9.81f;
    static constexpr float kFlatThreshold = 0.15f;
    static constexpr float kFlatGravityY = -2.943f;
    static constexpr float kUprightBelowY = -0.05f;
    static constexpr float kUpsideDownOffsetY = 0.5f;
    static constexpr int kShakesToComplete = 3;
    static constexpr int kShakeVibrationMs = 75;
    static constexpr double kShakePause = 0.2;
    static constexpr double kPanelCloseTime = 0.2;

    static UIManager* instance;

    teavora::engine::Transform* dropPosition1 = nullptr;
    teavora::engine::Transform* dropPosition2 = nullptr;
    teavora::engine::GameObject* mainObject = nullptr;
    teavora::engine::GameObject* uiRate = nullptr;
    GameManager* gameManager = nullptr;
    AdsUtilities* appLovin = nullptr;
    teavora::ui::Image* completeDIYimg = nullptr;
    teavora::ui::Button* backNormal = nullptr;
    std::vector<teavora::ui::Button*> othersBack;
    teavora::ui::Button* drinkComleteDIY = nullptr;
    teavora::engine::GameObject* uiNormal = nullptr;
    teavora::engine::GameObject* uiSelectDIY = nullptr;
    teavora::engine::GameObject* uiAddMilkTea = nullptr;
    teavora::engine::GameObject* uiAddTopping = nullptr;
    teavora::engine::GameObject* uiShakeDIY = nullptr;
    teavora::engine::GameObject* uiCompleteDIY = nullptr;
    teavora::engine::GameObject* uiSelectNomal = nullptr;
    teavora::engine::GameObject* uiSaveDrink = nullptr;
    teavora::engine::GameObject* uiDoneDrink = nullptr;
    teavora::engine::GameObject* uiSafeArea = nullptr;
    teavora::engine::GameObject* toppingView = nullptr;
    teavora::engine::GameObject* bgView = nullptr;
    float accelerometerUpdateInterval = 1.0f / 60.0f;
    float lowPassKernelWidthInSeconds = 1.0f;
    float shakeDetectionThreshold = 2.0f;
    float lowPassFilterFactor = 0;
    teavora::engine::Vector3 lowPassValue;
    int shakeCountDIY = 0;
    // The shaking panel's cup and counter, told of every counted shake (may be absent).
    UIShakeDIY* shakeFeedback = nullptr;
    bool readyShake = true;
    bool rateShow = false;
    teavora::engine::GameObject* showHideUI = nullptr;
    // Where the world's gravity goes each frame (the physics world, set by the scene).
    std::function<void(teavora::engine::Vector2)> gravityTarget;

    void SetUIForMode();
    void ReloadDrink();
    void BackFromDrink();
    void BackFromDIY();
    void ShowRate();
    void ShowOrHideUI(teavora::engine::GameObject& ui);
    void OnShowHideUI();
    void OnScreenTouch();

    // The world's gravity for an acceleration in g (x, y), by the flat / upright / upside-down
    // rule of the gameplay screen.
    static teavora::engine::Vector2 GravityFor(teavora::engine::Vector3 g);

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    teavora::engine::Routine WaitNewShake();
    teavora::engine::Routine ToggleRoutine();
    void Vibrate(int milliseconds);
};
