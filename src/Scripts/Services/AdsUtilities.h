#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/ads/AdmobTestIds.h"
#include "platform/ads/AppOpenAd.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/IronSourceImpressionData.h"
#include "platform/ads/RewardedAd.h"
#include "platform/engine/Behaviour.h"
#include "platform/services/ConsentInformation.h"

class LoadingUI;
namespace Brisko::Scripts {
class BannerAdManager;
}
namespace teavora::ads {
struct AdRequest;
}

// The game's single ad service: every screen asks it for interstitials and rewarded ads and goes
// on in the continuation it passes. The service is split by concern over several sources:
//   AdsUtilities.cpp        creation, start-up, unit ids, the show requests and their pacing
//   AdsUtilitiesAdmob.cpp   the Admob network: initialisation, loaders, retries, event handlers
//   AdsUtilitiesAOA.cpp     app-open ads: loading, freshness, the check on start and return
//   AdsUtilitiesCMP.cpp     consent: the TCF decisions, the consent SDK's flow, its gates
//   AdsUtilitiesIronSource.cpp  the IronSource network: init, formats, event handlers, pause
// Everything runs on the main thread; no request raises an error to its caller.
class AdsUtilities : public teavora::engine::Behaviour {
  public:
    // Learns whether the reward of a rewarded request was earned.
    using RewardedAction = std::function<void(bool isEarnedRewarded)>;
    // The step an interstitial request continues with.
    using IntersAction = std::function<void()>;

    static AdsUtilities* instance;
    // The player was just sent out of the app; the return shows no app-open ad.
    static bool outFromRate;

    // ---- set in the scene ----
    bool admob = false;
    bool ironsource = false;
    std::string adr_admobBannerId;
    std::string adr_admobIntersId;
    std::string adr_admobNativeId;
    std::string adr_admobRewardedId;
    std::string adr_admobAOAId;

    // The loaded Admob ads, empty until loaded.
    std::unique_ptr<teavora::ads::BannerView> bannerAdAdmob;
    std::unique_ptr<teavora::ads::InterstitialAd> intersAdAdmob;
    std::unique_ptr<teavora::ads::RewardedAd> rewardedAdAdmob;
    std::unique_ptr<teavora::ads::AppOpenAd> aoaAdAdmob;

    std::string adr_irsSdkKey;

    // An interstitial / rewarded ad is on screen, or closed less than kShowingHoldSeconds ago.
    bool isIntersShowing = false;
    bool isRewardShowing = false;
    bool isBannerShowing = false;
    bool isAOAShowing = false;
    // The rewarded ad on screen has granted its reward.
    bool rewardEarned = false;
    // A banner was tapped; the next app-open check is skipped.
    bool clickedBanner = false;

    // Applovin switches: the service has no full-screen ads on that network.
    bool intersAlv = false;
    bool rewardAlv = false;
    // Load the networks' published test units and demo key instead of the live ones.
    bool isTestMode = false;

    // Per-format switches of each network.
    bool bannerAdmob = false;
    bool intersAdmob = false;
    bool rewardAdmob = false;
    bool AOAAdmob = false;
    bool bannerIrs = false;
    bool intersIrs = false;
    bool rewardIrs = false;

    bool isLoadingGame = true;
    // No banners, interstitials or app-open ads; rewarded ads stay.
    bool noAds = false;
    // Rewarded requests are granted at once, without an ad.
    bool freeReward = false;
    int limitTimeShowAOA = 5;
    bool showAOAFirstOpen = false;

    // Load-retry counter shared by every full-screen loader of both networks.
    int retryAttempt = 0;
    int limitTimeLoadAoA = kAOALoadRetries;

    // The pending continuations of the last interstitial / rewarded request.
    IntersAction actionInters;
    RewardedAction actionRewarded;

    bool firstOpen = false;
    // Normal-mode cup counts at which the consent form is offered again.
    std::vector<int> SettingShowCMP;
    // The consent gate is on.
    bool cmp = false;
    // Minimum pause between interstitials, in seconds; remote configuration overrides it.
    int desTimeWaitInters = 35;
    // A pacing wait is running; true from construction, so nothing shows before loading starts.
    bool waitForInters = true;

    // The scene's loading pop-up, found before the first frame (none if the scene has none).
    LoadingUI* loading = nullptr;
    // The banner placement manager below the service's object (none until placements exist).
    static Brisko::Scripts::BannerAdManager* BannerManager;

    bool loadAdsStarted = false;
    // When the held app-open ad was loaded (UTC).
    std::chrono::system_clock::time_point loadTime{};

    // The Admob network's published test units.
    const std::string AppOpenTest{teavora::ads::admob_test::kAppOpen};
    const std::string BannerTest{teavora::ads::admob_test::kBanner};
    const std::string InterstitialTest{teavora::ads::admob_test::kInterstitial};
    const std::string RewardedTest{teavora::ads::admob_test::kRewarded};
    const std::string NativeAdvancedTest{teavora::ads::admob_test::kNativeAdvanced};

    // Seconds the showing flags stay set after a full-screen ad closes, so the app-open check
    // that follows the return from the ad still sees them.
    static constexpr double kShowingHoldSeconds = 2;
    // The no-ad toast and how long it stays.
    static constexpr const char* kNoAdsToast = "No ads avaiable!";
    static constexpr float kNoAdsToastSeconds = 1;

    // ---- requests ----
    // Shows (true) or hides (false) the service's own banner on every banner network switched
    // on. Hiding works with noAds too.
    void ShowBanner(bool isShow);
    // Shows an interstitial when one is ready and the pacing allows it. `action` runs exactly
    // once: at once (inside this call) when nothing is shown, else when the ad closes or fails
    // to show. `showAt` only extends the name of the event of a shown Admob interstitial.
    void ShowInterstitial(const std::string& showAt, IntersAction action);
    // Shows a rewarded ad; `action` learns whether the reward was earned: at once when no ad
    // can be shown (after the no-ad toast) or with freeReward, else when the ad closes. It never
    // runs while the consent gate holds the request back.
    void ShowRewarded(const std::string& showAt, RewardedAction action);
    // Starts loading ads, once, and only after remote configuration was applied.
    void InitLoadAds();
    // Starts a new pacing wait of desTimeWaitInters seconds of real time (negative: 0). Waits
    // overlap: each one clears waitForInters when it ends.
    void restartIntersWaiting();
    // Loads the next Admob rewarded ad (destroying the held one).
    void LoadRewardAdmob();
    // The app-open check on start and return.
    void ShowAOAIfAvailable(bool isOpen);

    // ---- unit ids to load: empty when the network or the format is switched off ----
    std::string BannerID() const;
    std::string IntersID() const;
    std::string RewardID() const;
    std::string AOAID() const;
    std::string NativeID() const;

    // ---- consent ----
    // Consent was settled ("cmp_accept" > 0 in the settings store). Only true is ever written.
    bool CMP_ACCEPT() const;
    void CMP_ACCEPT(bool value);
    // The consent flow's entry point, called by the scene at start-up: settles consent when the
    // stored TCF data allows ads, else asks the consent SDK (update, then the form if required).
    void StarCMP_Admod();
    // Offers the consent form again when the stored consent does not allow ads and personalised
    // ads (the rewarded request's consent gate).
    void CheckReloadCMP();
    // The same at the Normal-mode cup counts listed in SettingShowCMP; `actionResult` learns
    // whether the form is offered, and is never called while consent is settled, the gate is off
    // or the stored consent allows both kinds of ads.
    void CheckReloadCMP_With_Level(int level, std::function<void(bool)> actionResult);
    // Clears the consent SDK's state and asks it again.
    void ResetCMP_Admod();

    // Drops every held ad object. The ad networks' objects must go before the networks do, and
    // the service lives in the scene, which outlives them: the app calls this first on exit.
    void ReleaseAds();

    // The device has any network reachability.
    bool IsConnected() const;

    // ---- app-open ads (AdsUtilitiesAOA.cpp) ----
    // Settings keys of the daily limit: the counting day ("dd/MM/yy", local) and its count.
    static constexpr const char* kKeyLastDayAOA = "lastday_aoa";
    static constexpr const char* kKeyTimeShowAOA = "time_show_aoa";
    // A held app-open ad is fresh this long after loading.
    static constexpr int kAOAFreshHours = 4;
    // Immediate reloads after failed app-open loads in a row.
    static constexpr int kAOALoadRetries = 5;
    // A return to the game waits this long before the check, so a full-screen ad that just
    // closed still holds its showing flag.
    static constexpr double kAOAResumeDelaySeconds = 0.5;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

  private:
    // Admob network (AdsUtilitiesAdmob.cpp).
    void InitAdmob();
    void LoadAdsAdmob();
    teavora::ads::AdRequest CreateAdmobAdRequest() const;
    void LoadBannerAdmob();
    void RegisterBannerAdmobEventHandlers(teavora::ads::BannerView& bannerView);
    void LoadInterstitialAdmob();
    void RegisterIntersAdmobEventHandlers(teavora::ads::InterstitialAd& interstitial);
    void RegisterRewardedAdmobEventHandlers(teavora::ads::RewardedAd& rewarded);
    // Counts a failed full-screen load and calls `loader` again on the shared schedule.
    void RetryLoad(void (AdsUtilities::*loader)());

    // IronSource network (AdsUtilitiesIronSource.cpp).
    void InitIronSource();
    void LoadAdsIronsource();
    void InitializeBannerIronSource();
    void InitializeIntertitialIronSource();
    void LoadIntertitialIronSource();
    void InitializeVideoReawardIronSource();
    void ImpressionDataReadyEvent(const teavora::ads::IronSourceImpressionData& impressionData);

    // App-open ads (AdsUtilitiesAOA.cpp).
    void LoadAOAAdmob();
    // An app-open ad is held and was loaded less than kAOAFreshHours ago (UTC).
    bool IsAdAvailable() const;
    void RegisterAOAAdmobEventHandlers(teavora::ads::AppOpenAd& appOpenAd);
    teavora::engine::Routine CheckAndShowAOA(bool isOpen);

    // Consent (AdsUtilitiesCMP.cpp).
    void RequestConsentUpdate();
    void OnConsentInfoUpdated(
        const std::optional<teavora::platform::ConsentInformation::FormError>& consentError);
    bool isCMPConsent();
    bool CanShowAds();
    bool CanShowPersonalizedAds();
    // The basic checks both decisions make on the stored strings, logged after `prefix`.
    struct BasicConsent {
        std::string purposeConsent;
        bool hasVendorConsent = false;
        bool consent = false;      // the basic consent purposes
        bool consentOrLI = false;  // the purposes consent or legitimate interest covers
    };
    BasicConsent CheckBasicConsent(const std::string& prefix);
    static bool HasAttribute(const std::string& input, int index);
    static bool HasConsentFor(std::span<const int> purposes, const std::string& purposeConsent,
                              bool hasVendorConsent);
    static bool HasConsentOrLegitimateInterestFor(std::span<const int> purposes,
                                                  const std::string& purposeConsent,
                                                  const std::string& purposeLI,
                                                  bool hasVendorConsent, bool hasVendorLI);
    bool CheckLevelShowCMP(int level) const;

    // Shared by the request and the network handlers.
    void RunIntersAction();
    void RunRewardedAction(bool isEarnedRewarded);
    void NoInterstitial();
    void NoRewardedAd();
    teavora::engine::Routine HoldIntersShowing();
    teavora::engine::Routine HoldRewardShowing();
};
