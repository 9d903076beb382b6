/*
 * Keeps an item's lock across runs and connects its button to OnClick. Awake settles the lock from
 * the store before Start decides about the overlay.
 */
#include "Scripts/Gameplay/CatalogItem.h"

#include "Scripts/Services/AudioManager.h"
#include "Scripts/Services/Vibrator.h"
#include "platform/engine/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"

teavora::engine::GameObject* CatalogItem::LockOverlay() const {
    return gameObject().childCount() > 0 ? &gameObject().child(0) : nullptr;
}

void CatalogItem::Awake() {
    if (isLock && Service<teavora::platform::SettingsStore>().HasKey(Key())) isLock = false;
}

void CatalogItem::Start() {
    if (auto* button = gameObject().GetComponent<teavora::ui::Button>()) {
        button->AddListener([this] { OnClick(); });
    }
    if (isLock) {
        // An unlocked item's overlay is not touched here and stays as the scene set it.
        if (auto* overlay = LockOverlay()) overlay->SetActive(true);
    }
}

void CatalogItem::Unlock() {
    isLock = false;
    // Only the key's presence matters to Awake, so the 0 does not mean locked.
    Service<teavora::platform::SettingsStore>().SetInt(Key(), 0);
    if (auto* overlay = LockOverlay()) overlay->SetActive(false);
}

void CatalogItem::VibrateTap() {
    if (AudioManager::Instance && AudioManager::Instance->Vibration)
        Vibrator::Vibrate(kTapVibrationMs);
}
