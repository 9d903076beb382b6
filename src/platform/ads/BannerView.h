#pragma once
#include <optional>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdSize.h"
#include "platform/ads/AdmobTypes.h"

namespace teavora::ads {

// An Admob banner view, created by Admob::CreateBannerView for one unit, size and position.
//
// A view is visible from creation: once LoadAd's ad arrives it appears on screen by itself,
// unless Hide was called first (a view hidden while loading stays hidden when its ad arrives).
// Each LoadAd replaces the previous ad; a load still running when LoadAd, Destroy or the view's
// own destruction comes is forgotten and raises nothing. After Destroy every call is ignored.
//
// Events, all raised on the main thread and always after the call that caused them has returned:
//   onBannerAdLoaded            the ad of the latest LoadAd arrived
//   onBannerAdLoadFailed        it could not be loaded (no fill, offline, bad unit id)
//   onAdImpressionRecorded, onAdPaid   each time a loaded ad comes on screen
//   onAdClicked                 the player tapped the banner
//   onAdFullScreenContentOpened / Closed   the banner's landing page covered / uncovered the game
class BannerView {
  public:
    virtual ~BannerView() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Takes the view off screen for good and stops its events.
    virtual void Destroy() = 0;
    // The loaded ad's response, or nothing before the first ad arrived.
    virtual std::optional<ResponseInfo> GetResponseInfo() const = 0;

    virtual const std::string& unitId() const = 0;
    virtual AdSize size() const = 0;
    virtual AdPosition position() const = 0;

    AdEvent<> onBannerAdLoaded;
    AdEvent<LoadAdError> onBannerAdLoadFailed;
    AdEvent<AdValue> onAdPaid;
    AdEvent<> onAdImpressionRecorded;
    AdEvent<> onAdClicked;
    AdEvent<> onAdFullScreenContentOpened;
    AdEvent<> onAdFullScreenContentClosed;
};

}  // namespace teavora::ads
