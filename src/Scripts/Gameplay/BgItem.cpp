#include "Scripts/Gameplay/BgItem.h"

#include "Scripts/GameManager.h"
#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/AudioManager.h"
#include "Scripts/Services/Vibrator.h"
#include "platform/engine/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"

int BgItem::currentId = 0;

namespace {
constexpr const char* kKeyPrefix = "bg_";
}

teavora::engine::GameObject* BgItem::LockOverlay() const {
    return gameObject().childCount() > 0 ? &gameObject().child(0) : nullptr;
}

void BgItem::Awake() {
    if (isLock &&
        Service<teavora::platform::SettingsStore>().HasKey(kKeyPrefix + std::to_string(id))) {
        isLock = false;
    }
}

void BgItem::Start() {
    if (auto* button = gameObject().GetComponent<teavora::ui::Button>()) {
        button->AddListener([this] { OnClick(); });
    }
    if (isLock) {
        if (auto* overlay = LockOverlay()) overlay->SetActive(true);
    }
}

void BgItem::OnClick() {
    GameManager& gm = *GameManager::instance;
    if (gm.startMode == Mode_DoneDrink || gm.startMode == Mode_DoneDrinkDIY) return;
    currentId = id;
    if (isLock) {
        gm.ShowUIGetItem(*this);
        return;
    }
    if (AudioManager::Instance && AudioManager::Instance->Vibration)
        Vibrator::Vibrate(kTapVibrationMs);
    AdsUtilities::instance->ShowInterstitial(
        "", [] { GameManager::instance->SetBackgroundForInters(); });
}

void BgItem::EarnItem() {
    isLock = false;
    Service<teavora::platform::SettingsStore>().SetInt(kKeyPrefix + std::to_string(id), 0);
    if (auto* overlay = LockOverlay()) overlay->SetActive(false);
    GameManager::instance->SetBackground(id);
}
