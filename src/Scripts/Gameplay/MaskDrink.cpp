#include "Scripts/Gameplay/MaskDrink.h"

#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/UIManager.h"
#include "Scripts/Gameplay/WaterRotation.h"
#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/AudioManager.h"
#include "Scripts/Services/FirebaseManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider2D.h"

using teavora::engine::Routine;
using teavora::engine::WaitForEndOfFrame;

namespace {
constexpr const char* kTagStrawEnd = "CheckDrink";
constexpr const char* kTagCupInside = "Cup";
constexpr const char* kFinishSound = "drink_ahh";
}  // namespace

bool MaskDrink::ReactsToTag(std::string_view tag) const {
    return tag == kTagStrawEnd || tag == kTagCupInside;
}

void MaskDrink::OnTriggerEnter2D(teavora::physics::Collider2D& other) {
    if (!other.CompareTag(kTagStrawEnd)) return;
    // The cup must stay full while the toppings go in.
    if (GameManager::instance->startMode == Mode_AddTopping) return;
    canDrink = true;
    if (sipSound) sipSound->Play();
    // One drinking routine at a time: a contact that ends and begins again within one frame
    // would otherwise leave two routines lowering the level at twice the speed.
    StopCoroutine(drinking_);
    drinking_ = StartCoroutine(Drink());
}

void MaskDrink::OnTriggerExit2D(teavora::physics::Collider2D& other) {
    if (other.CompareTag(kTagStrawEnd)) {
        canDrink = false;
        StopSip();
    }
    // Hiding the world (the back buttons) and emptying the cup for shaking are resets, not drinks;
    // and only a cup being drunk can be finished: tipped over while the recipe is being made, the
    // liquid comes back when the phone is righted.
    if (other.CompareTag(kTagCupInside) && waterRotation &&
        waterRotation->gameObject().activeInHierarchy() &&
        DrinkingAllowed(GameManager::instance->startMode)) {
        FinishDrink();
    }
}

bool MaskDrink::DrinkingAllowed(int mode) {
    return mode == Mode_Normal || mode == Mode_Drink_Only;
}

void MaskDrink::OnDisable() {
    canDrink = false;
    drinking_ = {};
}

Routine MaskDrink::Drink() {
    while (canDrink) {
        auto level = transform().localPosition();
        level.y -= speed * time().deltaTime;
        transform().SetLocalPosition(level);
        co_await WaitForEndOfFrame{};
    }
    drinking_ = {};
}

void MaskDrink::StopSip() {
    if (sipSound) sipSound->Stop();
}

void MaskDrink::FinishDrink() {
    StopSip();
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(kFinishSound, 1, 1);
    canDrink = false;
    waterRotation->readyToDrink = false;
    waterRotation->ResetGameplay();

    if (!uiManager->rateShow) {
        uiManager->ShowRate();
        uiManager->rateShow = true;
    }

    GameManager& gm = *GameManager::instance;
    if (gm.startMode == Mode_Drink_Only) {
        gm.startMode = Mode_DoneDrinkDIY;
    } else if (gm.startMode == Mode_Normal) {
        gm.startMode = Mode_DoneDrink;
        gm.SetNumOfCupNormal(gm.OneMoreCup(gm.numOfCupNormal, "num_cup_normal"));
        FirebaseManager::TrackEvent("BUMBER_CUP_NOMMAL_" + std::to_string(gm.numOfCupNormal));
        AdsUtilities* ads = AdsUtilities::instance;
        if (ads && ads->cmp && !ads->CMP_ACCEPT()) {
            ads->CheckReloadCMP_With_Level(gm.numOfCupNormal, [](bool) {});
        }
    }
    UIManager::instance->SetUIForMode();
}
