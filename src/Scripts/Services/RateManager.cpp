/*
 * Keeps a play counter in the settings store and decides from it when to show the rating dialog.
 * Apart from that it runs the in-app review in two stages, where the request must finish without
 * error before its result is launched. The static counter methods work through `rate`, so before
 * Awake has set it a read gives 0 and a write is dropped.
 */
#include "Scripts/Services/RateManager.h"

#include <memory>

#include "Scripts/Services/RateUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/services/InAppReview.h"
#include "platform/store/SettingsStore.h"

using teavora::platform::InAppReview;
using teavora::platform::SettingsStore;

RateManager* RateManager::rate = nullptr;

void RateManager::Awake() {
    rate = this;
}

void RateManager::OnDestroy() {
    // Cleared only while it still points here, so destroying an older instance does not unregister
    // a newer one.
    if (rate == this) rate = nullptr;
}

int RateManager::PlayLevel() {
    if (!rate) return 0;
    return rate->Service<SettingsStore>().GetInt(kKeyPlayRateCount, 0);
}

void RateManager::SetPlayLevel(int value) {
    if (!rate) return;
    rate->Service<SettingsStore>().SetInt(kKeyPlayRateCount, value);
}

void RateManager::ShowPopupRate() {
    auto& store = Service<SettingsStore>();
    const bool firstPrompt = !store.HasKey(kKeyFirstShowRate);
    const int count = PlayLevel();
    // While the first-prompt key is absent, 3 plays are enough. Once it is stored, 3 to 9 plays
    // return here and 10 bring up the dialog.
    if (!((firstPrompt && count > kFirstPromptAbove) || count >= kLaterPrompt)) return;
    // Only the presence of this key is tested, so the stored 0 has no meaning of its own.
    if (firstPrompt) store.SetInt(kKeyFirstShowRate, 0);
    if (rateUI) {
        rateUI->gameObject().SetActive(true);
    } else {
        log().Error("RateManager: no rating dialog to show");
    }
    SetPlayLevel(0);
}

void RateManager::RequestInAppReviews() {
    StartCoroutine(RequestReviews());
}

teavora::engine::Routine RateManager::RequestReviews() {
    // Polled a frame at a time: a wait holding a capturing condition as a temporary of the
    // co_await is destroyed twice by this compiler's coroutines.
    std::shared_ptr<InAppReview::RequestOperation> request;
    // Both operations are held in the routine itself, which keeps them alive across the frames it
    // waits.
    std::shared_ptr<InAppReview::LaunchOperation> launch;
    InAppReview* client = scene().FindService<InAppReview>();
    if (!client) {
        log().Warning("RateManager: no in-app review service");
        co_return;
    }
    request = client->RequestReviewFlow();
    while (!request->isDone()) co_await teavora::engine::NextFrame{};
    if (request->error() != InAppReview::ReviewErrorCode::NoError) co_return;

    launch = client->LaunchReviewFlow(request->result());
    while (!launch->isDone()) co_await teavora::engine::NextFrame{};
    if (launch->error() != InAppReview::ReviewErrorCode::NoError) co_return;
    co_await teavora::engine::NextFrame{};
}
