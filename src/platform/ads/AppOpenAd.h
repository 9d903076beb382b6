#pragma once
#include "platform/ads/FullScreenAd.h"

namespace teavora::ads {

// A loaded Admob app-open ad (see FullScreenAd for its events). It expires kLifetimeHours after
// loading, by the calendar clock: CanShowAd is false from then on. Show on an expired ad still
// presents it (CanShowAd is the advice the network gives, not a lock).
class AppOpenAd : public FullScreenAd {
  public:
    static constexpr int kLifetimeHours = 4;

    // Presents the ad; the outcome arrives later as opened (or failed to open).
    virtual void Show() = 0;
};

}  // namespace teavora::ads
