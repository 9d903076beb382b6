#pragma once
#include "platform/ads/FullScreenAd.h"

namespace teavora::ads {

// A loaded Admob interstitial (see FullScreenAd for its events).
class InterstitialAd : public FullScreenAd {
  public:
    // Presents the ad; the outcome arrives later as opened (or failed to open).
    virtual void Show() = 0;
};

}  // namespace teavora::ads
