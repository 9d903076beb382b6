#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// The loading pop-up: holds the player on the loading screen until an app-open ad can take over
// or the waiting time has passed, filling its bar meanwhile, then raises its completion event
// (once per launch). Without a network, with app-open ads not wanted at launch, or with noAds it
// finishes after kQuickSeconds.
class LoadingUI final : public teavora::engine::Behaviour {
  public:
    using Listener = std::function<void()>;

    static constexpr const char* kFullText = "100%";
    // The quick path's wait, and the hand-over's wait before the completion event.
    static constexpr float kQuickSeconds = 1;
    static constexpr int kHandOverDelaySeconds = 1;
    // The timed path fills the bar in this many steps.
    static constexpr float kTimedSteps = 100;
    static constexpr float kDefaultTimeWaiting = 5;

    teavora::ui::Slider* loadingBar = nullptr;
    teavora::ui::Text* percent = nullptr;
    // The longest wait for an app-open ad, in seconds.
    float timeWaiting = kDefaultTimeWaiting;
    // True from creation until loading completes (or an app-open ad takes over); never again.
    bool isLoading = true;
    teavora::engine::Coroutine loadingCoroutine;
    // The completion event's listeners, in the order the scene added them.
    std::vector<Listener> loadingCompleteEvent;

    // An app-open ad arrived while loading: stop waiting, let the ad service show it, and
    // complete one second later.
    void showAOA();

  protected:
    void Start() override;

  private:
    teavora::engine::Routine LoadingPop();
    teavora::engine::Routine DelayNextScene(int delay);
    void InvokeCompleteEvent();
};
