#include "Scripts/Gameplay/ToppingItem.h"

#include "Scripts/GameManager.h"
#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/AudioManager.h"
#include "Scripts/Services/Vibrator.h"
#include "Scripts/Services/WaitForInters.h"
#include "platform/engine/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"

int ToppingItem::currentId = 0;

namespace {
constexpr const char* kKeyPrefix = "topping_";
constexpr const char* kKeyCanShowInters = "can_show_inters";

void VibrateTap(int ms) {
    if (AudioManager::Instance && AudioManager::Instance->Vibration) Vibrator::Vibrate(ms);
}
}  // namespace

teavora::engine::GameObject* ToppingItem::LockOverlay() const {
    return gameObject().childCount() > 0 ? &gameObject().child(0) : nullptr;
}

void ToppingItem::Awake() {
    if (isLock &&
        Service<teavora::platform::SettingsStore>().HasKey(kKeyPrefix + std::to_string(id))) {
        isLock = false;
    }
}

void ToppingItem::Start() {
    if (auto* button = gameObject().GetComponent<teavora::ui::Button>()) {
        button->AddListener([this] { OnClick(); });
    }
    if (isLock) {
        if (auto* overlay = LockOverlay()) overlay->SetActive(true);
    }
}

void ToppingItem::OnClick() {
    GameManager& gm = *GameManager::instance;
    if (gm.startMode == Mode_DoneDrink || gm.startMode == Mode_DoneDrinkDIY) return;
    if (!WaitForInters::enable) {
        Service<teavora::platform::SettingsStore>().SetInt(kKeyCanShowInters, 1);
        WaitForInters::enable = true;
    }
    if (id != currentId) {
        currentId = id;
        if (!isLock) {
            VibrateTap(kTapVibrationMs);
            AdsUtilities::instance->ShowInterstitial("",
                                                     [] { GameManager::instance->SpawnItem(); });
        } else {
            gm.ShowUIGetItem(*this);
        }
        return;
    }
    if (!isLock) {
        VibrateTap(kTapVibrationMs);
        gm.SpawnItem();
    } else {
        gm.ShowUIGetItem(*this);
    }
}

void ToppingItem::EarnItem() {
    isLock = false;
    Service<teavora::platform::SettingsStore>().SetInt(kKeyPrefix + std::to_string(id), 0);
    if (auto* overlay = LockOverlay()) overlay->SetActive(false);
}
