#pragma once
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdmobTypes.h"

namespace teavora::ads {

// What every loaded Admob full-screen ad (interstitial, rewarded, app open) has in common. The
// ad is handed to the game by its load callback and owned by it. An ad is shown at most once;
// it stays on screen until the player closes it.
//
// Events, all raised on the main thread and always after the call that caused them has returned:
//   onAdFullScreenContentOpened   the ad covers the game (then impression, then paid)
//   onAdImpressionRecorded, onAdPaid
//   onAdClicked                   the player tapped the ad
//   onAdFullScreenContentClosed   the player closed it
//   onAdFullScreenContentFailed   Show could not present it (with the reason); nothing else follows
class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;

    // Whether Show would present the ad now: loaded, not yet shown, not destroyed, not expired.
    virtual bool CanShowAd() const = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;
    // Releases the ad: it can no longer be shown and raises nothing more.
    virtual void Destroy() = 0;

    virtual const std::string& unitId() const = 0;

    AdEvent<AdValue> onAdPaid;
    AdEvent<> onAdImpressionRecorded;
    AdEvent<> onAdClicked;
    AdEvent<> onAdFullScreenContentOpened;
    AdEvent<> onAdFullScreenContentClosed;
    AdEvent<AdError> onAdFullScreenContentFailed;
};

}  // namespace teavora::ads
