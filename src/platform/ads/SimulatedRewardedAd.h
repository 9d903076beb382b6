/*
 * Turns the game's reward callback into a plain callback without arguments, with the fixed reward
 * already bound, and passes it to the inherited ad_ to show.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/RewardedAd.h"
#include "platform/ads/SimulatedAdmobAd.h"

namespace teavora::ads {

// A loaded rewarded ad of the simulated Admob network; it grants kRewardType x kRewardAmount.
class SimulatedRewardedAd final : public SimulatedAdmobAd<RewardedAd> {
  public:
    static constexpr const char* kRewardType = "Reward";
    static constexpr double kRewardAmount = 1;

    SimulatedRewardedAd(std::shared_ptr<SimulatedAdmobContext> context, std::string unitId)
        : SimulatedAdmobAd(std::move(context), AdFormat::Rewarded, std::move(unitId)) {}

    Reward GetRewardItem() const override { return {kRewardType, kRewardAmount}; }
    // The grant holds copies of the callback and reward, not a pointer to this ad. With an empty
    // callback, ad_.Show still runs but receives an empty function.
    void Show(RewardCallback onUserEarnedReward) override {
        std::function<void()> grant;
        if (onUserEarnedReward) {
            grant = [onUserEarnedReward, reward = GetRewardItem()] { onUserEarnedReward(reward); };
        }
        ad_.Show(std::move(grant));
    }
};

}  // namespace teavora::ads
