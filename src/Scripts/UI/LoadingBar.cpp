/*
 * Runs a text ticker that mirrors the slider, and hands over from the loading canvas to the menu.
 * OnLoadDone and StartLoading both end in that hand-over, but only StartLoading moves the slider
 * and offers the language screen itself. The shared FirebaseManager::bannerHome flag decides
 * whether the hand-over requests the menu banner.
 */
#include "Scripts/UI/LoadingBar.h"

#include <string>

#include "Scripts/Services/BannerPlacement.h"
#include "Scripts/Services/FirebaseManager.h"
#include "platform/engine/Scene.h"  // Behaviour::Service
#include "platform/store/SettingsStore.h"

using teavora::engine::Routine;
using teavora::engine::WaitForFixedUpdate;
using teavora::engine::WaitForSeconds;

namespace {
constexpr float kPercent = 100;
constexpr int kFirstLanguageValue = 0;
}  // namespace

void LoadingBar::Start() {
    StartCoroutine(Laodingtext());
}

Routine LoadingBar::Laodingtext() {
    while (true) {
        // Truncated toward zero: anything below a full bar reads at most 99.
        const int shown = static_cast<int>(loadingSlider->value() * kPercent);
        loadingText->text = kLoadingPrefix + std::to_string(shown) + "%";
        co_await WaitForSeconds{kTickerSeconds};
    }
}

void LoadingBar::RequestBanner(const char* placement) {
    requestedBanner_ = placement;
    BannerPlacement::Show(placement);
}

void LoadingBar::ApplyMenuBannerRule() {
    if (FirebaseManager::bannerHome) {
        RequestBanner(BannerPlacement::kMenu);
    } else {
        FirebaseManager::bannerHome = true;
    }
}

void LoadingBar::OnLoadDone() {
    menuCanvas->SetActive(true);
    ApplyMenuBannerRule();
    loadingCanvas->SetActive(false);
}

void LoadingBar::OfferLanguageOnFirstLaunch() {
    auto& store = Service<teavora::platform::SettingsStore>();
    if (store.HasKey(kKeyFirstLanguage)) return;
    // The key's presence marks the first launch as used, so a stored 0 counts.
    store.SetInt(kKeyFirstLanguage, kFirstLanguageValue);
    language->SetActive(true);
}

Routine LoadingBar::StartLoading() {
    currentTime = 0;
    // With loadingTime 2.5 the length is 3.0; each step adds deltaTime / 1.5, so the loop ends
    // after about 4.5 seconds of summed deltaTime.
    const float length = loadingTime + kLoadingTail;
    while (currentTime < length) {
        currentTime += time().deltaTime / kLoadingSlowdown;
        loadingSlider->SetValue(currentTime / length);
        co_await WaitForFixedUpdate{};
    }
    menuCanvas->SetActive(true);
    ApplyMenuBannerRule();
    OfferLanguageOnFirstLaunch();
    loadingCanvas->SetActive(false);
}
