// The IronSource side of the ad service: initialising the mediation SDK with its metadata and
// consent, starting its banner, interstitials and rewarded videos, their event handlers, impression
// revenue.
#include <string>

#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/FirebaseManager.h"
#include "platform/ads/IronSource.h"
#include "platform/engine/Scene.h"

using teavora::ads::IronSource;
using teavora::ads::IronSourceAdInfo;
using teavora::ads::IronSourceError;
using teavora::ads::IronSourcePlacement;

namespace {
constexpr const char* kDoNotSell = "false";
constexpr const char* kFacebookCacheFlag = "IMAGE";

constexpr const char* kEventBannerLoadFail = "BANNER_ADS_LOAD_FAIL";
constexpr const char* kEventIntersLoadFail = "INTERSTITIAL_ADS_LOAD_FAIL";
constexpr const char* kEventRewardedLoadFail = "REWARDED_ADS_LOAD_FAIL";

// Builds the common failure line. Event "X" with code 7 and description "no fill" gives
// "IronSource: X, code: 7, description : no fill".
std::string Failure(const char* event, const IronSourceError& error) {
    return std::string("IronSource: ") + event + ", code: " + std::to_string(error.code) +
           ", description : " + error.description;
}
}  // namespace

// Sets up the SDK only; no ad format is started here. LoadAdsIronsource does that, and it uses the
// same SDK object, so this has to run first.
void AdsUtilities::InitIronSource() {
    auto& ironSource = Service<IronSource>();
    // Test mode replaces the app's own key with the SDK's demo key, and the log line below says
    // so.
    const std::string appKey = isTestMode ? std::string(IronSource::kDemoAppKey) : adr_irsSdkKey;
    log().Info(std::string("IronSource: InitIronSource start") +
               (isTestMode ? " (test mode, demo key)" : ""));
    ironSource.SetClientSideCallbacks(true);
    log().Info("IronSource: advertiser id " + ironSource.GetAdvertiserId());
    log().Info("IronSource: validating the integration");
    ironSource.ValidateIntegration();
    log().Info("IronSource: engine version " + ironSource.EngineVersion());
    // Metadata is set ahead of Init so that the SDK and its adapters already have it when they
    // start. The values are passed as text, hence "false" and not a bool.
    ironSource.SetMetaData(std::string(IronSource::kDoNotSellKey), kDoNotSell);
    ironSource.SetMetaData(std::string(IronSource::kFacebookCacheFlagKey), kFacebookCacheFlag);
    log().Info("IronSource: init");
    ironSource.Init(appKey);
    ironSource.ShouldTrackNetworkState(true);
    // The consent flow may set it again from the stored consent strings.
    ironSource.SetConsent(true);
    ironSource.onImpressionDataReady += [this](const teavora::ads::IronSourceImpressionData& data) {
        ImpressionDataReadyEvent(data);
    };
}

// noAds stops the banner and the interstitials but not the rewarded videos, which the player asks
// for. With noAds and all three network flags set, only the rewarded handlers are attached.
void AdsUtilities::LoadAdsIronsource() {
    if (!noAds) {
        if (bannerIrs) InitializeBannerIronSource();
        if (intersIrs) InitializeIntertitialIronSource();
    }
    if (rewardIrs) InitializeVideoReawardIronSource();
}

// ---------------------------------------------------------------- banner

void AdsUtilities::InitializeBannerIronSource() {
    auto& ironSource = Service<IronSource>();
    auto& events = ironSource.bannerEvents;
    // The handlers are attached before LoadBanner at the end, so even a quick result finds them in
    // place.
    events.onAdLoaded +=
        [this](const IronSourceAdInfo&) { log().Info("IronSource: BannerAdLoadedEvent"); };
    events.onAdLoadFailed += [this](const IronSourceError& error) {
        // Load failures are counted only with a connection, which keeps plain offline play out of
        // the statistics. The interstitial and rewarded handlers follow the same rule.
        if (IsConnected()) FirebaseManager::TrackEvent(kEventBannerLoadFail);
        log().Info(Failure("BannerAdLoadFailedEvent", error));
    };
    events.onAdClicked += [this](const IronSourceAdInfo&) {
        log().Info("IronSource: BannerAdClickedEvent");
        // The click is the one banner event here that changes the service's state.
        clickedBanner = true;
    };
    events.onAdScreenPresented +=
        [this](const IronSourceAdInfo&) { log().Info("IronSource: BannerAdScreenPresentedEvent"); };
    events.onAdScreenDismissed +=
        [this](const IronSourceAdInfo&) { log().Info("IronSource: BannerAdScreenDismissedEvent"); };
    events.onAdLeftApplication +=
        [this](const IronSourceAdInfo&) { log().Info("IronSource: BannerAdLeftApplicationEvent"); };
    // A banner that fails to load is not retried.
    ironSource.LoadBanner(teavora::ads::IronSourceBannerSize::Smart(),
                          teavora::ads::IronSourceBannerPosition::Bottom, "");
}

// ---------------------------------------------------------------- interstitial

void AdsUtilities::LoadIntertitialIronSource() {
    auto& ironSource = Service<IronSource>();
    // Start-up, retries, failed shows and closes all come through here. The check keeps them from
    // requesting another ad while one is ready.
    if (!ironSource.IsInterstitialReady()) ironSource.LoadInterstitial();
}

// Keeps the interstitial cycle going: a failed load is retried, and both a closed ad and a failed
// show request the next one. The game's continuation runs after either end of a show.
void AdsUtilities::InitializeIntertitialIronSource() {
    LoadIntertitialIronSource();
    auto& events = Service<IronSource>().interstitialEvents;
    events.onAdReady += [this](const IronSourceAdInfo&) {
        log().Info("IronSource: InterstitialAdReadyEvent");
        // A successful load ends the run of failures, so the next failure counts from the
        // beginning again.
        retryAttempt = 0;
    };
    events.onAdLoadFailed += [this](const IronSourceError& error) {
        log().Info(Failure("InterstitialAdLoadFailedEvent", error));
        if (IsConnected()) FirebaseManager::TrackEvent(kEventIntersLoadFail);
        // Passing the loader as a member pointer tells the retry helper which network's
        // interstitial to request again.
        RetryLoad(&AdsUtilities::LoadIntertitialIronSource);
    };
    events.onAdShowSucceeded += [this](const IronSourceAdInfo&) {
        log().Info("IronSource: InterstitialAdShowSucceededEvent");
        isIntersShowing = true;
    };
    events.onAdShowFailed += [this](const IronSourceError& error, const IronSourceAdInfo&) {
        log().Info(Failure("InterstitialAdShowFailedEvent", error));
        isIntersShowing = false;
        // The continuation runs although no ad was seen; otherwise the game step waiting behind
        // the ad would never go on. The pacing wait is not restarted on this path.
        RunIntersAction();
        LoadIntertitialIronSource();
    };
    events.onAdClicked +=
        [this](const IronSourceAdInfo&) { log().Info("IronSource: InterstitialAdClickedEvent"); };
    events.onAdOpened += [this](const IronSourceAdInfo&) {
        log().Info("IronSource: InterstitialAdOpenedEvent");
        // Raised here as well as in onAdShowSucceeded, so the flag is set whichever of the two
        // events comes first.
        isIntersShowing = true;
    };
    // On this network the pacing wait starts after the continuation has run.
    events.onAdClosed += [this](const IronSourceAdInfo&) {
        log().Info("IronSource: InterstitialAdClosedEvent");
        RunIntersAction();
        restartIntersWaiting();
        LoadIntertitialIronSource();
        // Unlike the failed show, this handler does not clear isIntersShowing itself but starts
        // HoldIntersShowing.
        StartCoroutine(HoldIntersShowing());
    };
}

// ---------------------------------------------------------------- rewarded video

void AdsUtilities::InitializeVideoReawardIronSource() {
    // The SDK keeps a rewarded video loaded by itself; the service only follows its events.
    auto& events = Service<IronSource>().rewardedVideoEvents;
    events.onAdLoadFailed += [this](const IronSourceError& error) {
        // RewardedVideoAdLoadFailedEvent: not retried by the service.
        log().Info(Failure("RewardedVideoAdLoadFailedEvent", error));
        if (IsConnected()) FirebaseManager::TrackEvent(kEventRewardedLoadFail);
    };
    // Both readiness events are accepted without any reaction, since the SDK loads these videos
    // itself.
    events.onAdReady += [](const IronSourceAdInfo&) {};      // RewardedVideoAdReadyEvent
    events.onAdAvailable += [](const IronSourceAdInfo&) {};  // RewardedVideoAvailableEvent
    events.onAdOpened += [this](const IronSourceAdInfo&) {
        log().Info("IronSource: RewardedVideoAdOpenedEvent");
        isRewardShowing = true;
    };
    events.onAdClosed += [this](const IronSourceAdInfo&) {
        log().Info("IronSource: RewardedVideoAdClosedEvent");
        // Passes on what onAdRewarded has recorded by now: a reward event before the close gives
        // true, while a video closed without one passes the value rewardEarned already had.
        RunRewardedAction(rewardEarned);
        StartCoroutine(HoldRewardShowing());
    };
    events.onAdRewarded += [this](const IronSourcePlacement&, const IronSourceAdInfo&) {
        log().Info("IronSource: RewardedVideoAdRewardedEvent");
        // Only notes the reward. The game's continuation waits for the close, when the video no
        // longer covers the screen.
        rewardEarned = true;
    };
    events.onAdShowFailed += [this](const IronSourceError& error, const IronSourceAdInfo&) {
        log().Info(Failure("RewardedVideoAdShowFailedEvent", error));
        // The continuation is not run.
        isRewardShowing = false;
    };
}

// ---------------------------------------------------------------- impressions

void AdsUtilities::ImpressionDataReadyEvent(
    const teavora::ads::IronSourceImpressionData& impressionData) {
    // InitIronSource subscribes this for every format at once. Each impression is logged and then
    // reported through both revenue channels, so a change to the data affects both reports.
    log().Info("IronSource: ImpressionDataReadyEvent " + impressionData.ToString());
    log().Info("IronSource: ImpressionDataReadyEvent allData " + impressionData.allData());
    FirebaseManager::SendRevAdjust(impressionData);
    FirebaseManager::SendRevFirebase(impressionData);
}
