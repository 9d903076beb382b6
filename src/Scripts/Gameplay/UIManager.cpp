/*
 * Drives the gameplay screen from GameManager's startMode, which it both reads and advances.
 * SetUIForMode turns the mode into visible panels, so a mode change shows only once that method
 * runs. Update feeds one accelerometer reading to the gravity rule and to a shake test, which
 * completes a DIY recipe or refills a finished drink. Back, refill and panel-opening steps are
 * handed to ShowInterstitial as continuations rather than run directly.
 */
#include "Scripts/Gameplay/UIManager.h"

#include <algorithm>
#include <cmath>

#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/WaterRotation.h"
#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/AudioManager.h"
#include "Scripts/Services/FirebaseManager.h"
#include "Scripts/UI/UIShakeDIY.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Animator.h"

using teavora::engine::GameObject;
using teavora::engine::Routine;
using teavora::engine::Vector2;
using teavora::engine::Vector3;
using teavora::engine::WaitForSeconds;

UIManager* UIManager::instance = nullptr;

namespace {
void Show(GameObject* o) {
    if (o) o->SetActive(true);
}
void Hide(GameObject* o) {
    if (o) o->SetActive(false);
}
}  // namespace

void UIManager::Awake() {
    instance = this;
}

void UIManager::OnDestroy() {
    // Only the current holder clears the pointer, so a late destroy cannot wipe out a newer
    // screen's registration.
    if (instance == this) instance = nullptr;
}

void UIManager::OnEnable() {
    // The mode may have changed while the screen was inactive, so the panels are set again on
    // every activation.
    SetUIForMode();
}

void UIManager::Start() {
    // With the defaults this is (1/60) / 1, about 0.017: each frame the filtered value closes that
    // share of its gap to the reading.
    lowPassFilterFactor = accelerometerUpdateInterval / lowPassKernelWidthInSeconds;
    // Update compares squared lengths, which saves a square root, so the limit is squared too: 2
    // becomes 4. This must happen once only; a second pass would make it 16.
    shakeDetectionThreshold *= shakeDetectionThreshold;
    // Starting from the real reading keeps the resting pull of gravity from looking like a sudden
    // movement in the first frames.
    lowPassValue = Service<teavora::platform::Input>().acceleration();

    if (backNormal) {
        backNormal->AddListener(
            [this] { AdsUtilities::instance->ShowInterstitial("", [this] { BackFromDrink(); }); });
    }
    if (drinkComleteDIY) {
        drinkComleteDIY->AddListener([] {
            FirebaseManager::TrackEvent("DRINK_WHEN_COMPLETE_DIY");
            AdsUtilities::instance->ShowInterstitial("",
                                                     [] { GameManager::instance->DrinkDIYMode(); });
        });
    }
    for (auto* button : othersBack) {
        button->AddListener(
            [this] { AdsUtilities::instance->ShowInterstitial("", [this] { BackFromDIY(); }); });
    }
}

// Only the Normal, Drink_Only and SelectDIY cases set the main panels from any earlier state. The
// recipe steps after them just swap the previous step's panel for their own, so they rely on the
// modes being passed in order.
void UIManager::SetUIForMode() {
    switch (GameManager::instance->startMode) {
        case Mode_Normal:
        case Mode_Drink_Only:
            Show(uiSafeArea);
            Hide(uiSelectDIY);
            Show(uiNormal);
            Hide(uiAddMilkTea);
            Hide(uiAddTopping);
            Hide(uiShakeDIY);
            Hide(uiCompleteDIY);
            Hide(uiDoneDrink);
            Hide(toppingView);
            Hide(bgView);
            break;
        case Mode_SelectDIY:
            Show(uiSafeArea);
            Show(uiSelectDIY);
            Hide(uiNormal);
            Hide(uiAddMilkTea);
            Hide(uiAddTopping);
            Hide(uiShakeDIY);
            Hide(uiCompleteDIY);
            Hide(uiDoneDrink);
            break;
        case Mode_AddMilkTea:
            Hide(uiSelectDIY);
            Show(uiAddMilkTea);
            break;
        case Mode_AddTopping:
            Hide(uiAddMilkTea);
            Show(uiAddTopping);
            break;
        case Mode_ShakeDIY:
            Hide(uiAddTopping);
            Show(uiShakeDIY);
            // Every call in this mode restarts the count, including the one from OnEnable when the
            // screen comes back.
            shakeCountDIY = 0;
            break;
        case Mode_CompleteDIY:
            Hide(uiShakeDIY);
            Show(uiCompleteDIY);
            break;
        case Mode_DoneDrink:
        case Mode_DoneDrinkDIY:
            Hide(uiSelectDIY);
            Show(uiNormal);
            Hide(uiAddMilkTea);
            Hide(uiAddTopping);
            Hide(uiShakeDIY);
            Hide(uiCompleteDIY);
            Show(uiDoneDrink);
            break;
    }
}

Vector2 UIManager::GravityFor(Vector3 g) {
    float gy;
    if (std::fabs(g.y) < kFlatThreshold && std::fabs(g.x) < kFlatThreshold) {
        gy = kFlatGravityY;
    } else if (g.y < kUprightBelowY) {
        gy = g.y * kGravityScale;
    } else {
        gy = (g.y + kUpsideDownOffsetY) * kGravityScale;
    }
    return {g.x * kGravityScale, gy};
}

void UIManager::Vibrate(int milliseconds) {
    if (AudioManager::Instance) AudioManager::Instance->PlayVibrate(milliseconds);
}

void UIManager::Update() {
    const Vector3 a = Service<teavora::platform::Input>().acceleration();

    // 1. Gravity (set on the world by the physics layer's service when the scene has one).
    if (gravityTarget) gravityTarget(GravityFor(a));

    // 2-3. Low-pass filter and the shake measure.
    const float f = std::clamp(lowPassFilterFactor, 0.0f, 1.0f);
    // A steady tilt is slowly absorbed into the filtered value, so what remains in the difference
    // below is quick movement. With the default limit the reading must differ from the filtered
    // value by at least 2 g to count as a shake.
    lowPassValue = lowPassValue + (a - lowPassValue) * f;
    const float s = (a - lowPassValue).SqrMagnitude();
    const bool shaken = s >= shakeDetectionThreshold;
    GameManager& gm = *GameManager::instance;

    // 4. Shaking a DIY recipe.
    if (readyShake && gm.startMode == Mode_ShakeDIY && shaken) {
        Vibrate(kShakeVibrationMs);
        shakeCountDIY += 1;
        if (shakeFeedback) shakeFeedback->Counted(shakeCountDIY);
        if (shakeCountDIY == kShakesToComplete) {
            // The mode moves on before SetUIForMode reads it, and leaving Mode_ShakeDIY also stops
            // further shakes from being counted.
            gm.startMode = Mode_CompleteDIY;
            gm.SetNumOfCupDIY(gm.OneMoreCup(gm.numOfCupDIY, "num_cup_diy"));
            FirebaseManager::TrackEvent("DONE_DIY");
            FirebaseManager::TrackEvent("BUMBER_CUP_DIY_" + std::to_string(gm.numOfCupDIY));
            SetUIForMode();
            // Without a saved drink the picture falls back to entry 0; an index outside listBoba
            // leaves the sprite as it is.
            const int base = gm.tempSaveDrink ? gm.tempSaveDrink->milkTeaType : 0;
            if (completeDIYimg && base >= 0 &&
                static_cast<std::size_t>(base) < gm.listBoba.size()) {
                completeDIYimg->sprite = gm.listBoba[static_cast<std::size_t>(base)].image;
            }
        }
        // One swing stays over the limit for several frames; the pause of 0.2 seconds keeps it
        // from counting more than once.
        readyShake = false;
        StartCoroutine(WaitNewShake());
    }
    // 5. Refill after a ready-made drink.
    if (gm.startMode == Mode_DoneDrink && !(uiRate && uiRate->activeSelf()) && shaken) {
        Vibrate(kShakeVibrationMs);
        // Changed before the ad is requested, so a shake in the next frame cannot ask for a second
        // refill, and ReloadDrink later shows the panels of the new mode.
        gm.startMode = Mode_Normal;
        AdsUtilities::instance->ShowInterstitial("", [this] { ReloadDrink(); });
    }
    // 6. Refill after a DIY drink.
    if (gm.startMode == Mode_DoneDrinkDIY && !(uiRate && uiRate->activeSelf()) && shaken) {
        Vibrate(kShakeVibrationMs);
        gm.startMode = Mode_Drink_Only;
        AdsUtilities::instance->ShowInterstitial("", [this] { ReloadDrink(); });
    }
}

Routine UIManager::WaitNewShake() {
    co_await WaitForSeconds{kShakePause};
    readyShake = true;
}

// Expects the mode to be back on a drinkable one already: the panels follow it, and the fill then
// starts.
void UIManager::ReloadDrink() {
    SetUIForMode();
    WaterRotation::instance->InitWaterManual();
}

void UIManager::BackFromDrink() {
    // Emptied while still active, so the fill routine and sound are stopped and the next
    // activation starts with an empty, level cup.
    mainObject->GetComponent<WaterRotation>()->ResetGameplay();
    mainObject->SetActive(false);
    gameObject().SetActive(false);
    const StartMode mode = GameManager::instance->startMode;
    if (mode == Mode_Normal || mode == Mode_DoneDrink) {
        Show(uiSelectNomal);
    } else {
        Show(uiSaveDrink);
    }
}

void UIManager::BackFromDIY() {
    mainObject->GetComponent<WaterRotation>()->ResetGameplay();
    Show(uiSaveDrink);
    mainObject->SetActive(false);
    gameObject().SetActive(false);
}

void UIManager::ShowRate() {
    Show(uiRate);
}

void UIManager::ShowOrHideUI(GameObject& ui) {
    const StartMode mode = GameManager::instance->startMode;
    // Once a drink is finished, panels can be neither opened nor closed from here.
    if (mode == Mode_DoneDrink || mode == Mode_DoneDrinkDIY) return;
    showHideUI = &ui;
    // Closing is immediate; only opening goes through an interstitial.
    if (ui.activeSelf()) {
        StartCoroutine(ToggleRoutine());
    } else {
        AdsUtilities::instance->ShowInterstitial("", [this] { StartCoroutine(ToggleRoutine()); });
    }
}

void UIManager::OnShowHideUI() {
    StartCoroutine(ToggleRoutine());
}

Routine UIManager::ToggleRoutine() {
    // Kept locally because showHideUI may point to another panel by the time the closing wait
    // ends.
    GameObject* panel = showHideUI;
    if (!panel) co_return;
    if (panel->activeSelf()) {
        if (auto* animator = panel->GetComponent<teavora::ui::Animator>()) {
            animator->SetTrigger("close");
        }
        // Gives the close animation its time; deactivating at once would cut it off.
        co_await WaitForSeconds{kPanelCloseTime};
        panel->SetActive(false);
    } else {
        panel->SetActive(true);
    }
}

void UIManager::OnScreenTouch() {
    const StartMode mode = GameManager::instance->startMode;
    // The touch toggle works only while drinking or just after, so a tap during the DIY steps
    // cannot hide their controls.
    if (mode != Mode_Normal && mode != Mode_Drink_Only && mode != Mode_DoneDrink &&
        mode != Mode_DoneDrinkDIY) {
        return;
    }
    if (uiSafeArea->activeSelf()) {
        uiSafeArea->SetActive(false);
    } else {
        uiSafeArea->SetActive(true);
    }
}
