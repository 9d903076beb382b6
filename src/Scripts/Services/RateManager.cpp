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
    if (!((firstPrompt && count > kFirstPromptAbove) || count >= kLaterPrompt)) return;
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
    InAppReview* client = scene().FindService<InAppReview>();
    if (!client) {
        log().Warning("RateManager: no in-app review service");
        co_return;
    }
    const std::shared_ptr<InAppReview::RequestOperation> request = client->RequestReviewFlow();
    co_await teavora::engine::WaitUntil([request] { return request->isDone(); });
    if (request->error() != InAppReview::ReviewErrorCode::NoError) co_return;

    const std::shared_ptr<InAppReview::LaunchOperation> launch =
        client->LaunchReviewFlow(request->result());
    co_await teavora::engine::WaitUntil([launch] { return launch->isDone(); });
    if (launch->error() != InAppReview::ReviewErrorCode::NoError) co_return;
    co_await teavora::engine::NextFrame{};
}
