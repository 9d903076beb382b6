#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

// The game's single ad service: every screen asks it for interstitials and rewarded ads and
// goes on in the continuation it passes.
class AdsUtilities : public teavora::engine::Behaviour {
  public:
    // Learns whether the reward of a rewarded request was earned.
    using RewardedAction = std::function<void(bool isEarnedRewarded)>;

    static AdsUtilities* instance;
    // The player was just sent out of the app; the return shows no app-open ad.
    static bool outFromRate;

    bool firstOpen = false;
    bool isLoadingGame = true;
    bool noAds = false;
    bool showAOAFirstOpen = false;
    bool isTestMode = false;
    bool cmp = false;
    std::vector<int> SettingShowCMP;
    int desTimeWaitInters = 35;

    // Shows an interstitial when one is ready and the pacing allows it; `action` runs when the
    // request is over (at once when no ad is shown).
    void ShowInterstitial(const std::string& showAt, std::function<void()> action);
    // Starts loading ads, once, after the remote values are applied.
    void InitLoadAds();
    bool loadAdsStarted = false;
    // Shows a rewarded ad; `action` learns whether the reward was earned.
    void ShowRewarded(const std::string& showAt, RewardedAction action);

  protected:
    void Awake() override;
    void OnDestroy() override;
};
