/*
 * Ends the loading screen in one of three ways: a short wait when no app-open ad is expected, a
 * timed wait that fills the bar, or showAOA, which cuts the wait short. Each way clears
 * `isLoading` and the ad service's `firstOpen` and `isLoadingGame` before it raises the completion
 * event, so listeners find loading already finished.
 */
#include "Scripts/Services/LoadingUI.h"

#include "Scripts/Services/AdsUtilities.h"
#include "platform/engine/Scene.h"  // Behaviour::Service
#include "platform/net/Reachability.h"

using teavora::engine::Routine;
using teavora::engine::WaitForSeconds;

void LoadingUI::Start() {
    loadingBar->SetValue(0);
    loadingCoroutine = StartCoroutine(LoadingPop());
}

void LoadingUI::InvokeCompleteEvent() {
    // A listener may add another; this event runs the ones it had.
    const std::vector<Listener> listeners = loadingCompleteEvent;
    for (const auto& listener : listeners) {
        if (listener) listener();
    }
}

Routine LoadingUI::LoadingPop() {
    AdsUtilities& ads = *AdsUtilities::instance;
    const bool online = Service<teavora::platform::Reachability>().IsReachable();
    if (!online || !ads.showAOAFirstOpen || ads.noAds) {
        loadingBar->SetValue(1);
        percent->text = kFullText;
        co_await WaitForSeconds{kQuickSeconds};
        ads.firstOpen = false;
        isLoading = false;
        ads.isLoadingGame = false;
        InvokeCompleteEvent();
        co_return;
    }
    // With the default 5 seconds a step is 0.05 seconds, and each wait moves the bar by about
    // 0.01.
    const float step = timeWaiting / kTimedSteps;
    float t = 0;
    while (t <= timeWaiting) {
        co_await WaitForSeconds{step};
        t += step;
        loadingBar->SetValue(t / timeWaiting);
    }
    isLoading = false;
    ads.firstOpen = false;
    ads.isLoadingGame = false;
    InvokeCompleteEvent();
}

Routine LoadingUI::DelayNextScene(int delay) {
    loadingBar->SetValue(1);
    percent->text = kFullText;
    co_await WaitForSeconds{static_cast<double>(delay)};
    InvokeCompleteEvent();
}

void LoadingUI::showAOA() {
    // Stopped first, or the waiting routine would run on and raise the completion event as well as
    // DelayNextScene.
    StopCoroutine(loadingCoroutine);
    isLoading = false;
    AdsUtilities& ads = *AdsUtilities::instance;
    ads.firstOpen = false;
    ads.isLoadingGame = false;
    if (!ads.noAds) {
        ads.ShowAOAIfAvailable(true);
        log().Error("showAOA");
    }
    StartCoroutine(DelayNextScene(kHandOverDelaySeconds));
}
