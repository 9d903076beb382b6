// The Admob side of the ad service: initialisation, the service's own banner, interstitial and
// rewarded loaders with their shared retry schedule, and the SDK's event handlers.
#include <algorithm>
#include <cmath>
#include <optional>

#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/FirebaseManager.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/Admob.h"
#include "platform/engine/Scene.h"

using teavora::ads::AdError;
using teavora::ads::AdValue;
using teavora::ads::LoadAdError;

namespace {
// The one targeting keyword every request carries.
constexpr const char* kRequestKeyword = "bubble tea";

// Retry delays double from 2 s up to 2^6 = 64 s, then stay there.
constexpr double kRetryBase = 2;
constexpr int kRetryMaxExponent = 6;

// Sent from the load callbacks below, and only while the device reports a network, so failures
// caused by being offline don't reach the statistics.
constexpr const char* kEventIntersLoadFail = "INTERSTITIAL_ADS_LOAD_FAIL";
constexpr const char* kEventRewardedLoadFail = "REWARDED_ADS_LOAD_FAIL";

// The amount stays in micros, millionths of the currency unit: a value of 1500000 with code USD
// gives "Banner view paid 1500000 USD.", which means 1.5 USD.
std::string PaidText(const char* what, const AdValue& value) {
    return std::string(what) + " paid " + std::to_string(value.valueMicros) + " " +
           value.currencyCode + ".";
}
}  // namespace

void AdsUtilities::InitAdmob() {
    // WhileAlive ties the callback to this object's handle, because the SDK may answer after the
    // service is gone. The callback only logs each adapter's state; no ad load is started from it.
    Service<teavora::ads::Admob>().Initialize(teavora::engine::WhileAlive(
        handle(), [this](const teavora::ads::InitializationStatus& status) {
            for (const auto& [name, adapter] : status) {
                switch (adapter.state) {
                    case teavora::ads::AdapterStatus::State::NotReady:
                        log().Info("Adapter: " + name + " not ready.");
                        break;
                    case teavora::ads::AdapterStatus::State::Ready:
                        log().Info("Adapter: " + name + " is initialized.");
                        break;
                }
            }
        }));
}

// Builds a new request for each load, so the banner, interstitial, rewarded and app-open loaders
// share no request object.
teavora::ads::AdRequest AdsUtilities::CreateAdmobAdRequest() const {
    teavora::ads::AdRequest request;
    request.AddKeyword(kRequestKeyword);
    return request;
}

void AdsUtilities::LoadAdsAdmob() {
    // noAds skips the banner, interstitial and app-open loads. The rewarded load stands outside
    // this test because rewarded ads remain on offer to players without ads.
    if (!noAds) {
        if (bannerAdmob) {
            LoadBannerAdmob();
            // LoadBannerAdmob has already stored the view when it returns, though its ad may still
            // be loading. Hiding it here keeps the banner off screen until it is asked for.
            bannerAdAdmob->Hide();
        }
        if (intersAdmob) LoadInterstitialAdmob();
        if (AOAAdmob) LoadAOAAdmob();
    }
    if (rewardAdmob) LoadRewardAdmob();
}

// Takes the loader as a member pointer so that the interstitial and rewarded loaders share one
// schedule. There is no limit on attempts: a loader that keeps failing comes back here each time.
// App-open loads don't use this; they count down limitTimeLoadAoA instead.
void AdsUtilities::RetryLoad(void (AdsUtilities::*loader)()) {
    ++retryAttempt;
    // The counter is raised first, so the first failure waits 2^1 = 2 s, the third 2^3 = 8 s, and
    // the sixth and later ones 64 s. Without the cap a tenth failure would wait 1024 s. As the
    // counter is shared, an interstitial failure followed by a rewarded one gives 2 s, then 4 s.
    const double delay = std::pow(kRetryBase, std::min(kRetryMaxExponent, retryAttempt));
    Invoke([this, loader] { (this->*loader)(); }, delay);
}

// ---------------------------------------------------------------- banner

void AdsUtilities::LoadBannerAdmob() {
    bannerAdAdmob = Service<teavora::ads::Admob>().CreateBannerView(
        BannerID(), teavora::ads::AdSize::Banner(), teavora::ads::AdPosition::Bottom);
    // Handlers are attached before LoadAd so that the outcome of this first load can't be missed.
    RegisterBannerAdmobEventHandlers(*bannerAdAdmob);
    bannerAdAdmob->LoadAd(CreateAdmobAdRequest());
}

void AdsUtilities::RegisterBannerAdmobEventHandlers(teavora::ads::BannerView& bannerView) {
    bannerView.onBannerAdLoaded += [this, &bannerView] {
        const auto response = bannerView.GetResponseInfo();
        log().Info("Banner view loaded an ad with response : " +
                   (response ? response->ToString() : std::string()));
    };
    // A failed banner load is only logged; it neither raises retryAttempt nor calls RetryLoad.
    bannerView.onBannerAdLoadFailed += [this](const LoadAdError& error) {
        log().Error("Banner view failed to load an ad with error : " + error.ToString());
    };
    bannerView.onAdPaid += [this](const AdValue& value) {
        log().Info(PaidText("Banner view", value));
        FirebaseManager::SendRevAdjust(value);
        FirebaseManager::SendRevFirebase(value);
    };
    bannerView.onAdImpressionRecorded +=
        [this] { log().Info("Banner view recorded an impression."); };
    bannerView.onAdClicked += [this] {
        // A tap usually takes the player out of the game. On return CheckAndShowAOA finds this
        // flag, shows nothing and clears it, so one tap costs one app-open check.
        clickedBanner = true;
        log().Info("Banner view was clicked.");
    };
    bannerView.onAdFullScreenContentOpened +=
        [this] { log().Info("Banner view full screen content opened."); };
    bannerView.onAdFullScreenContentClosed +=
        [this] { log().Info("Banner view full screen content closed."); };
}

// ---------------------------------------------------------------- interstitial

void AdsUtilities::LoadInterstitialAdmob() {
    // The old ad goes before the new one is requested, so intersAdAdmob stays empty until the load
    // succeeds. Retries pass through here too.
    if (intersAdAdmob) {
        intersAdAdmob->Destroy();
        intersAdAdmob.reset();
    }
    Service<teavora::ads::Admob>().LoadInterstitialAd(
        IntersID(), CreateAdmobAdRequest(),
        teavora::engine::WhileAlive(
            handle(), [this](std::unique_ptr<teavora::ads::InterstitialAd> ad,
                             std::optional<LoadAdError> error) {
                // A missing ad counts as a failure even without an error, which is why the log
                // text has to cope with an empty error.
                if (!ad || error) {
                    log().Error("interstitial ad failed to load an ad with error : " +
                                (error ? error->ToString() : std::string()));
                    if (IsConnected()) FirebaseManager::TrackEvent(kEventIntersLoadFail);
                    RetryLoad(&AdsUtilities::LoadInterstitialAdmob);
                    return;
                }
                log().Info("Interstitial ad loaded with response : " +
                           ad->GetResponseInfo().ToString());
                // The response is logged before this move because `ad` is empty afterwards; the
                // handlers are then attached through the member.
                intersAdAdmob = std::move(ad);
                // A success also resets the delay for the rewarded loader: its next failure waits
                // 2 s again.
                retryAttempt = 0;
                RegisterIntersAdmobEventHandlers(*intersAdAdmob);
            }));
}

void AdsUtilities::RegisterIntersAdmobEventHandlers(teavora::ads::InterstitialAd& interstitial) {
    interstitial.onAdPaid += [this](const AdValue& value) {
        log().Info(PaidText("Interstitial ad", value));
        FirebaseManager::SendRevAdjust(value);
        FirebaseManager::SendRevFirebase(value);
    };
    interstitial.onAdImpressionRecorded +=
        [this] { log().Info("Interstitial ad recorded an impression."); };
    interstitial.onAdClicked += [this] { log().Info("Interstitial ad was clicked."); };
    interstitial.onAdFullScreenContentOpened += [this] {
        log().Info("Interstitial ad full screen content opened.");
        isIntersShowing = true;
    };
    // The ad raising these is destroyed by the next load inside the handler; only `this` is
    // touched afterwards.
    interstitial.onAdFullScreenContentClosed += [this] {
        log().Info("Interstitial ad full screen content closed.");
        // The pacing wait starts before the continuation runs, so an interstitial requested from
        // inside that continuation already meets the new wait.
        restartIntersWaiting();
        RunIntersAction();
        LoadInterstitialAdmob();
        // The flag is held rather than cleared at once: the app-open check runs 0.5 s after the
        // return to the game, while the hold lasts 2 s, so the check still sees an interstitial as
        // showing.
        StartCoroutine(HoldIntersShowing());
    };
    interstitial.onAdFullScreenContentFailed += [this](const AdError& error) {
        log().Error("Interstitial ad failed to open full screen content with error : " +
                    error.ToString());
        // The waiting game step must go on even though no ad appeared. No pacing wait is started
        // here, and the flag is cleared without a hold.
        RunIntersAction();
        LoadInterstitialAdmob();
        isIntersShowing = false;
    };
}

// ---------------------------------------------------------------- rewarded

void AdsUtilities::LoadRewardAdmob() {
    // Same replacement as for interstitials: rewardedAdAdmob is empty from here until the new ad
    // arrives.
    if (rewardedAdAdmob) {
        rewardedAdAdmob->Destroy();
        rewardedAdAdmob.reset();
    }
    log().Info("Loading the rewarded ad.");
    Service<teavora::ads::Admob>().LoadRewardedAd(
        RewardID(), CreateAdmobAdRequest(),
        teavora::engine::WhileAlive(handle(), [this](std::unique_ptr<teavora::ads::RewardedAd> ad,
                                                     std::optional<LoadAdError> error) {
            if (!ad || error) {
                log().Error("Rewarded ad failed to load an ad with error : " +
                            (error ? error->ToString() : std::string()));
                if (IsConnected()) FirebaseManager::TrackEvent(kEventRewardedLoadFail);
                RetryLoad(&AdsUtilities::LoadRewardAdmob);
                return;
            }
            // Clears the shared counter, so the interstitial loader's next failure starts from the
            // shortest delay too.
            retryAttempt = 0;
            log().Info("Rewarded ad loaded with response : " + ad->GetResponseInfo().ToString());
            rewardedAdAdmob = std::move(ad);
            RegisterRewardedAdmobEventHandlers(*rewardedAdAdmob);
        }));
}

void AdsUtilities::RegisterRewardedAdmobEventHandlers(teavora::ads::RewardedAd& rewarded) {
    rewarded.onAdPaid += [this](const AdValue& value) {
        log().Info(PaidText("Rewarded ad", value));
        // Rewarded impressions go to attribution only.
        FirebaseManager::SendRevAdjust(value);
    };
    rewarded.onAdImpressionRecorded +=
        [this] { log().Info("Rewarded ad recorded an impression."); };
    rewarded.onAdClicked += [this] { log().Info("Rewarded ad was clicked."); };
    rewarded.onAdFullScreenContentOpened += [this] {
        log().Info("Rewarded ad full screen content opened.");
        // CheckAndShowAOA reads this flag and shows no app-open ad while it is set.
        isRewardShowing = true;
    };
    rewarded.onAdFullScreenContentClosed += [this] {
        // The result is handed over on closing, not when the reward is granted, so the game
        // continues once the ad has left the screen. LoadRewardAdmob then destroys the ad that
        // raised this event, so nothing after it may use `rewarded`.
        RunRewardedAction(rewardEarned);
        LoadRewardAdmob();
        StartCoroutine(HoldRewardShowing());
    };
    rewarded.onAdFullScreenContentFailed += [this](const AdError& error) {
        log().Error("Rewarded ad failed to open full screen content with error : " +
                    error.ToString());
        isRewardShowing = false;
        LoadRewardAdmob();
    };
}
