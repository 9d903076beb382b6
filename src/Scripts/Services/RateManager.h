#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

class RateUI;

// The registered owner of the rating dialog: decides by a play counter when the dialog comes up
// on its own, and runs the in-app review request, which lives on this always-present object so
// that it outlives the dialog.
class RateManager : public teavora::engine::Behaviour {
  public:
    static constexpr const char* kKeyPlayRateCount = "play_rate_count";
    static constexpr const char* kKeyFirstShowRate = "first_show_rate";
    // The first prompt needs more than this many counted plays; every later one kLaterPrompt.
    static constexpr int kFirstPromptAbove = 2;
    static constexpr int kLaterPrompt = 10;

    static RateManager* rate;

    RateUI* rateUI = nullptr;  // set in the scene

    // The counter, int "play_rate_count" (0 when absent, or when no RateManager is registered).
    static int PlayLevel();
    static void SetPlayLevel(int value);

    // Shows the dialog when the counter rule allows, and restarts the counter.
    void ShowPopupRate();
    // Starts RequestReviews as a routine of this behaviour.
    void RequestInAppReviews();
    // The in-app review: request the flow, then launch it; any error ends it silently.
    teavora::engine::Routine RequestReviews();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
