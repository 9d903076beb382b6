#pragma once
#include <string>
#include <string_view>

#include "platform/ads/AdEvent.h"
#include "platform/ads/IronSourceImpressionData.h"
#include "platform/ads/IronSourceTypes.h"

namespace teavora::ads {

// The IronSource mediation SDK as the game calls it. Every call is made on the main thread and
// returns at once; events come later, on the main thread, never inside the call that caused them.
//
// Order of use: configuration and metadata, then Init once. Metadata set after Init is ignored
// (the network reads it only while starting), with a warning in the diagnostic log. Ad requests
// made before Init fail with ironsource_error::kInitFailed; those made while Init is still
// running wait for it. Rewarded videos load by themselves once Init has completed and again after
// each show; their availability is reported through rewardedVideoEvents.onAdAvailable /
// onAdUnavailable.
class IronSource {
  public:
    // The network's published demo application key.
    static constexpr std::string_view kDemoAppKey = "85460dcd";
    // Metadata keys the network reads at Init.
    static constexpr std::string_view kDoNotSellKey = "do_not_sell";  // true/false
    static constexpr std::string_view kFacebookCacheFlagKey =
        "Facebook_IS_CacheFlag";  // IMAGE, VIDEO, ALL

    struct BannerEvents {
        AdEvent<IronSourceAdInfo> onAdLoaded;
        AdEvent<IronSourceError> onAdLoadFailed;
        AdEvent<IronSourceAdInfo> onAdClicked;
        AdEvent<IronSourceAdInfo> onAdScreenPresented;
        AdEvent<IronSourceAdInfo> onAdScreenDismissed;
        AdEvent<IronSourceAdInfo> onAdLeftApplication;
    };
    struct InterstitialEvents {
        AdEvent<IronSourceAdInfo> onAdReady;
        AdEvent<IronSourceError> onAdLoadFailed;
        AdEvent<IronSourceAdInfo> onAdOpened;  // then onAdShowSucceeded
        AdEvent<IronSourceAdInfo> onAdShowSucceeded;
        AdEvent<IronSourceError, IronSourceAdInfo> onAdShowFailed;
        AdEvent<IronSourceAdInfo> onAdClicked;
        AdEvent<IronSourceAdInfo> onAdClosed;
    };
    struct RewardedVideoEvents {
        AdEvent<IronSourceAdInfo> onAdOpened;
        AdEvent<IronSourceAdInfo> onAdClosed;
        AdEvent<IronSourceAdInfo> onAdAvailable;
        AdEvent<> onAdUnavailable;
        AdEvent<IronSourceError, IronSourceAdInfo> onAdShowFailed;
        AdEvent<IronSourcePlacement, IronSourceAdInfo> onAdRewarded;  // before onAdClosed
        AdEvent<IronSourcePlacement, IronSourceAdInfo> onAdClicked;
        // Each load the SDK makes by itself ends in one of these, besides the availability
        // change.
        AdEvent<IronSourceAdInfo> onAdReady;
        AdEvent<IronSourceError> onAdLoadFailed;
    };

    virtual ~IronSource() = default;

    // ---- before Init ----
    // The network confirms rewards to the client (not only to a server).
    virtual void SetClientSideCallbacks(bool enabled) = 0;
    // Verbose logging of the mediated networks' adapters.
    virtual void SetAdaptersDebug(bool enabled) = 0;
    virtual std::string GetAdvertiserId() const = 0;
    // Writes the integration report (SDK, adapters) to the diagnostic log.
    virtual void ValidateIntegration() = 0;
    // The engine version the SDK reports for this build.
    virtual std::string EngineVersion() const = 0;
    virtual void SetMetaData(std::string key, std::string value) = 0;

    // ---- starting ----
    // Starts the SDK with the application key (an empty key fails; see above).
    virtual void Init(std::string appKey) = 0;
    // Follow connectivity: rewarded videos turn unavailable offline and reload when back online.
    virtual void ShouldTrackNetworkState(bool track) = 0;
    virtual void SetConsent(bool consent) = 0;
    // The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool paused) = 0;

    // ---- banner (one at a time) ----
    // Loads a banner, replacing any earlier one; it shows by itself when loaded unless hidden.
    virtual void LoadBanner(IronSourceBannerSize size, IronSourceBannerPosition position,
                            std::string placement) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;

    // ---- interstitial ----
    virtual bool IsInterstitialReady() const = 0;
    virtual void LoadInterstitial() = 0;
    // An empty placement means the default one.
    virtual void ShowInterstitial(std::string placement) = 0;

    // ---- rewarded video ----
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(std::string placement) = 0;

    BannerEvents bannerEvents;
    InterstitialEvents interstitialEvents;
    RewardedVideoEvents rewardedVideoEvents;
    // Raised after each successful show (banner on screen, interstitial or rewarded opened).
    AdEvent<IronSourceImpressionData> onImpressionDataReady;
};

}  // namespace teavora::ads
