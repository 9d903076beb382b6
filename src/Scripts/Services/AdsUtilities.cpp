#include "Scripts/Services/AdsUtilities.h"

#include "Scripts/Services/FirebaseManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/store/SettingsStore.h"

AdsUtilities* AdsUtilities::instance = nullptr;
bool AdsUtilities::outFromRate = false;

namespace {
constexpr const char* kKeyFirstOpen = "first_open";
}

void AdsUtilities::Awake() {
    if (instance && instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    instance = this;
    auto& store = Service<teavora::platform::SettingsStore>();
    firstOpen = !store.HasKey(kKeyFirstOpen);
    store.SetInt(kKeyFirstOpen, 1);
    if (showAOAFirstOpen) firstOpen = false;
}

void AdsUtilities::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AdsUtilities::ShowInterstitial(const std::string& /*showAt*/, std::function<void()> action) {
    if (action) action();
}

void AdsUtilities::ShowRewarded(const std::string& /*showAt*/, RewardedAction action) {
    if (action) action(false);
}

void AdsUtilities::InitLoadAds() {
    if (!FirebaseManager::fetchedComplete || loadAdsStarted) return;
    loadAdsStarted = true;
}
