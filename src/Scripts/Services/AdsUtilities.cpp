#include "Scripts/Services/AdsUtilities.h"

#include <algorithm>

#include "AdsScripts/AdManager/BannerAdManager.h"
#include "Scripts/Services/FirebaseManager.h"
#include "Scripts/Services/LoadingUI.h"
#include "Scripts/Services/Toast.h"
#include "platform/ads/Admob.h"
#include "platform/ads/IronSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/net/Reachability.h"
#include "platform/store/SettingsStore.h"

using teavora::ads::IronSource;

AdsUtilities* AdsUtilities::instance = nullptr;
bool AdsUtilities::outFromRate = false;
Brisko::Scripts::BannerAdManager* AdsUtilities::BannerManager = nullptr;

namespace {
constexpr const char* kKeyFirstOpen = "first_open";

constexpr const char* kEventBanner = "BANNER_ADS";
constexpr const char* kEventInters = "INTERSTITIAL_ADS";
constexpr const char* kEventIntersAdmobPrefix = "INTERSTITIAL_ADS_";
constexpr const char* kEventIntersError = "INTERSTITIAL_ADS_ERROR";
constexpr const char* kEventIntersErrorOffline = "INTERSTITIAL_ADS_ERROR_NO_INTERNET";
constexpr const char* kEventReward = "VIDEO_REWARD";
constexpr const char* kEventRewardError = "VIDEO_REWARD_ERROR";
constexpr const char* kEventRewardErrorOffline = "VIDEO_REWARD_ERROR_NO_INTERNET";
}  // namespace

// ---------------------------------------------------------------- creation and start-up

void AdsUtilities::Awake() {
    Service<teavora::ads::Admob>().SetRaiseAdEventsOnMainThread(true);
    if (instance && instance != this) {
        // The first service stays in charge.
        scene().Destroy(gameObject());
        return;
    }
    instance = this;

    auto& store = Service<teavora::platform::SettingsStore>();
    firstOpen = !store.HasKey(kKeyFirstOpen);
    store.SetInt(kKeyFirstOpen, 1);
    if (showAOAFirstOpen) firstOpen = false;

    BannerManager = gameObject().GetComponentInChildren<Brisko::Scripts::BannerAdManager>();
}

void AdsUtilities::Start() {
    if (!loading) loading = scene().FindObjectOfType<LoadingUI>();
    if (admob) InitAdmob();
    if (ironsource) InitIronSource();
}

void AdsUtilities::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AdsUtilities::ReleaseAds() {
    bannerAdAdmob.reset();
    intersAdAdmob.reset();
    rewardedAdAdmob.reset();
    aoaAdAdmob.reset();
    if (BannerManager) BannerManager->ReleaseUnits();
}

void AdsUtilities::InitLoadAds() {
    if (!FirebaseManager::fetchedComplete || loadAdsStarted) return;
    loadAdsStarted = true;
    restartIntersWaiting();
    if (admob) {
        LoadAdsAdmob();
        if (BannerManager) BannerManager->Init();
    }
    if (ironsource) LoadAdsIronsource();
}

// ---------------------------------------------------------------- unit ids

namespace {
std::string UnitFor(bool on, bool testMode, const std::string& test, const std::string& live) {
    if (!on) return {};
    return testMode ? test : live;
}
}  // namespace

std::string AdsUtilities::BannerID() const {
    return UnitFor(admob && bannerAdmob, isTestMode, BannerTest, adr_admobBannerId);
}
std::string AdsUtilities::IntersID() const {
    return UnitFor(admob && intersAdmob, isTestMode, InterstitialTest, adr_admobIntersId);
}
std::string AdsUtilities::RewardID() const {
    return UnitFor(admob && rewardAdmob, isTestMode, RewardedTest, adr_admobRewardedId);
}
std::string AdsUtilities::AOAID() const {
    return UnitFor(admob && AOAAdmob, isTestMode, AppOpenTest, adr_admobAOAId);
}
std::string AdsUtilities::NativeID() const {
    return isTestMode ? NativeAdvancedTest : adr_admobNativeId;
}

bool AdsUtilities::IsConnected() const {
    return Service<teavora::platform::Reachability>().IsReachable();
}

// ---------------------------------------------------------------- banner

void AdsUtilities::ShowBanner(bool isShow) {
    auto& ironSource = Service<IronSource>();
    if (isShow) {
        if (noAds || isBannerShowing) return;
        // Before the Admob view exists (ads not loading yet) there is nothing to show.
        if (bannerAdmob && !bannerAdAdmob) return;
        if (bannerAdmob) {
            bannerAdAdmob->Show();
            isBannerShowing = true;
            FirebaseManager::TrackEvent(kEventBanner);
        }
        if (bannerIrs) {
            ironSource.DisplayBanner();
            isBannerShowing = true;
            FirebaseManager::TrackEvent(kEventBanner);
        }
        return;
    }
    if (!isBannerShowing) return;
    if (bannerAdmob && bannerAdAdmob) bannerAdAdmob->Hide();
    if (bannerIrs) ironSource.HideBanner();
    isBannerShowing = false;
}

// ---------------------------------------------------------------- interstitial

void AdsUtilities::RunIntersAction() {
    // Forgotten before it runs: the continuation may well make the next request.
    IntersAction action = std::move(actionInters);
    actionInters = nullptr;
    if (action) action();
}

// The Admob network comes first: with its switch on, an IronSource interstitial is never shown,
// not even when no Admob one is loaded. Availability is tested before pacing.
void AdsUtilities::ShowInterstitial(const std::string& showAt, IntersAction action) {
    // 1. The continuation waits, replacing any earlier one.
    actionInters = std::move(action);
    // 2. No ads: go on at once.
    if (noAds) {
        RunIntersAction();
        return;
    }
    // 3. Admob.
    if (intersAdmob) {
        if (!intersAdAdmob || !intersAdAdmob->CanShowAd()) {
            NoInterstitial();
            return;
        }
        if (waitForInters) {
            RunIntersAction();
            return;
        }
        isIntersShowing = true;
        intersAdAdmob->Show();
        FirebaseManager::TrackEvent(kEventIntersAdmobPrefix + showAt);
        return;  // the ad's close or failure to show continues
    }
    // 4. Otherwise. Applovin has no full-screen support here: the player's button still has to
    // work, so the step goes on at once, as with no interstitial network switched on.
    if (intersAlv || !intersIrs) {
        RunIntersAction();
        return;
    }
    auto& ironSource = Service<IronSource>();
    if (!ironSource.IsInterstitialReady()) {
        NoInterstitial();
        return;
    }
    if (waitForInters) {
        RunIntersAction();
        return;
    }
    isIntersShowing = true;
    ironSource.ShowInterstitial("");
    FirebaseManager::TrackEvent(kEventInters);  // the ad's close or failure to show continues
}

// 5. No ad: the event tells whether the device was connected; then go on at once.
void AdsUtilities::NoInterstitial() {
    FirebaseManager::TrackEvent(IsConnected() ? kEventIntersError : kEventIntersErrorOffline);
    RunIntersAction();
}

void AdsUtilities::restartIntersWaiting() {
    waitForInters = true;
    // A bad remote value must not make the wait negative.
    const double seconds = std::max(0, desTimeWaitInters);
    InvokeRealtime([this] { waitForInters = false; }, seconds);
}

teavora::engine::Routine AdsUtilities::HoldIntersShowing() {
    co_await teavora::engine::WaitForSeconds{kShowingHoldSeconds};
    isIntersShowing = false;
}

teavora::engine::Routine AdsUtilities::HoldRewardShowing() {
    co_await teavora::engine::WaitForSeconds{kShowingHoldSeconds};
    isRewardShowing = false;
}

// ---------------------------------------------------------------- rewarded

void AdsUtilities::RunRewardedAction(bool isEarnedRewarded) {
    RewardedAction action = std::move(actionRewarded);
    actionRewarded = nullptr;
    if (action) action(isEarnedRewarded);
}

// No pacing and no noAds test for rewarded ads.
void AdsUtilities::ShowRewarded(const std::string& /*showAt*/, RewardedAction action) {
    // 1. The continuation waits.
    actionRewarded = std::move(action);
    // 2. A free reward: answered at once, no ad, no event.
    if (freeReward) {
        RunRewardedAction(true);
        return;
    }
    // 3. Consent not given while the gate is on: the consent flow decides; no answer.
    if (!CMP_ACCEPT() && cmp) {
        CheckReloadCMP();
        return;
    }
    // 4. Admob.
    if (rewardAdmob) {
        if (!rewardedAdAdmob || !rewardedAdAdmob->CanShowAd()) {
            NoRewardedAd();
            return;
        }
        isRewardShowing = true;
        rewardEarned = false;
        rewardedAdAdmob->Show(teavora::engine::WhileAlive(
            handle(), [this](const teavora::ads::Reward&) { rewardEarned = true; }));
        FirebaseManager::TrackEvent(kEventReward);
        return;  // the ad's close answers
    }
    // 5. Otherwise. Applovin has no full-screen support here, and with no rewarded network of
    // ours on the player still asked for an ad: both get the no-ad answer.
    if (rewardAlv || !rewardIrs) {
        NoRewardedAd();
        return;
    }
    auto& ironSource = Service<IronSource>();
    if (!ironSource.IsRewardedVideoAvailable()) {
        NoRewardedAd();
        return;
    }
    isRewardShowing = true;
    rewardEarned = false;
    ironSource.ShowRewardedVideo("");
    FirebaseManager::TrackEvent(kEventReward);  // the ad's close answers
}

// 6. No ad: the toast, the answer false, and the event that tells whether the device was
// connected.
void AdsUtilities::NoRewardedAd() {
    if (Toast::insstance) Toast::insstance->ShowToastUI(kNoAdsToast, kNoAdsToastSeconds);
    RunRewardedAction(false);
    FirebaseManager::TrackEvent(IsConnected() ? kEventRewardError : kEventRewardErrorOffline);
}

// ---------------------------------------------------------------- pause and resume

// The app's pause and resume: the mediation network learns of it first; a return to the game
// then looks for an app-open ad (AdsUtilitiesAOA.cpp).
void AdsUtilities::OnApplicationPause(bool paused) {
    // Every pause and resume, whatever `ironsource` says.
    Service<IronSource>().OnApplicationPause(paused);
    if (!paused && !isLoadingGame) StartCoroutine(CheckAndShowAOA(false));
}
