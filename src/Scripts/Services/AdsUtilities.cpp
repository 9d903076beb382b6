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
    scene().ForEachObject([this](teavora::engine::GameObject& object) {
        if (!loading) loading = object.GetComponent<LoadingUI>();
    });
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

void AdsUtilities::ShowInterstitial(const std::string& showAt, IntersAction action) {
    actionInters = std::move(action);
    if (noAds) {
        RunIntersAction();
        return;
    }
    bool noAd = false;
    if (intersAdmob) {
        if (!intersAdAdmob || !intersAdAdmob->CanShowAd()) {
            noAd = true;
        } else if (waitForInters) {
            RunIntersAction();
            return;
        } else {
            isIntersShowing = true;
            intersAdAdmob->Show();
            FirebaseManager::TrackEvent(kEventIntersAdmobPrefix + showAt);
            return;
        }
    } else {
        // No interstitial network of ours is on (Applovin has no full-screen support here):
        // the player's button still has to work, so the step goes on at once.
        if (intersAlv || !intersIrs) {
            RunIntersAction();
            return;
        }
        auto& ironSource = Service<IronSource>();
        if (!ironSource.IsInterstitialReady()) {
            noAd = true;
        } else if (waitForInters) {
            RunIntersAction();
            return;
        } else {
            isIntersShowing = true;
            ironSource.ShowInterstitial("");
            FirebaseManager::TrackEvent(kEventInters);
            return;
        }
    }
    if (noAd) {
        FirebaseManager::TrackEvent(IsConnected() ? kEventIntersError : kEventIntersErrorOffline);
        RunIntersAction();
    }
}

void AdsUtilities::restartIntersWaiting() {
    waitForInters = true;
    // A bad remote value must not make the wait negative.
    const double seconds = std::max(0, desTimeWaitInters);
    std::weak_ptr<const char> alive = alive_;
    scene().RunAfterRealtime(seconds, [this, alive] {
        if (!alive.expired()) waitForInters = false;
    });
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

void AdsUtilities::NoRewardedAd() {
    if (Toast::insstance) Toast::insstance->ShowToastUI(kNoAdsToast, kNoAdsToastSeconds);
    RunRewardedAction(false);
    FirebaseManager::TrackEvent(IsConnected() ? kEventRewardError : kEventRewardErrorOffline);
}

void AdsUtilities::ShowRewarded(const std::string& /*showAt*/, RewardedAction action) {
    actionRewarded = std::move(action);
    if (freeReward) {
        RunRewardedAction(true);
        return;
    }
    if (!CMP_ACCEPT() && cmp) {
        // The consent flow decides; this request ends without an answer.
        CheckReloadCMP();
        return;
    }
    if (rewardAdmob) {
        if (!rewardedAdAdmob || !rewardedAdAdmob->CanShowAd()) {
            NoRewardedAd();
            return;
        }
        isRewardShowing = true;
        rewardEarned = false;
        std::weak_ptr<const char> alive = alive_;
        rewardedAdAdmob->Show([this, alive](const teavora::ads::Reward&) {
            if (!alive.expired()) rewardEarned = true;
        });
        FirebaseManager::TrackEvent(kEventReward);
        return;
    }
    // No rewarded network of ours is on: the player asked for an ad and gets the no-ad answer.
    auto& ironSource = Service<IronSource>();
    if (rewardAlv || !rewardIrs || !ironSource.IsRewardedVideoAvailable()) {
        NoRewardedAd();
        return;
    }
    isRewardShowing = true;
    rewardEarned = false;
    ironSource.ShowRewardedVideo("");
    FirebaseManager::TrackEvent(kEventReward);
}

// ---------------------------------------------------------------- pause and resume

// The app's pause and resume: the mediation network learns of it first; a return to the game
// then looks for an app-open ad (AdsUtilitiesAOA.cpp).
void AdsUtilities::OnApplicationPause(bool paused) {
    ForwardPauseToIronSource(paused);
    if (!paused && !isLoadingGame) StartCoroutine(CheckAndShowAOA(false));
}
