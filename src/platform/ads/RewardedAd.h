#pragma once
#include <functional>

#include "platform/ads/FullScreenAd.h"

namespace teavora::ads {

// A loaded Admob rewarded ad (see FullScreenAd for its events).
class RewardedAd : public FullScreenAd {
  public:
    using RewardCallback = std::function<void(const Reward&)>;

    // Presents the ad. `onUserEarnedReward` runs on the main thread when the player has watched
    // long enough to earn the reward, before the closed event; it never runs if the ad is closed
    // early or fails to open.
    virtual void Show(RewardCallback onUserEarnedReward) = 0;
    // The reward this ad grants.
    virtual Reward GetRewardItem() const = 0;
};

}  // namespace teavora::ads
