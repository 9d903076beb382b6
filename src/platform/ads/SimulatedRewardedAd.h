#pragma once
#include <memory>

#include "platform/ads/RewardedAd.h"
#include "platform/ads/SimulatedFullScreenAd.h"

namespace teavora::ads {

// A loaded rewarded ad of the simulated Admob network; it grants kRewardType x kRewardAmount.
class SimulatedRewardedAd final : public RewardedAd {
  public:
    static constexpr const char* kRewardType = "Reward";
    static constexpr double kRewardAmount = 1;

    SimulatedRewardedAd(std::shared_ptr<SimulatedAdmobContext> context, std::string unitId)
        : ad_(*this, std::move(context), AdFormat::Rewarded, std::move(unitId)) {}

    bool CanShowAd() const override { return ad_.CanShowAd(); }
    ResponseInfo GetResponseInfo() const override { return ad_.responseInfo(); }
    void Destroy() override { ad_.Destroy(); }
    const std::string& unitId() const override { return ad_.unitId(); }
    Reward GetRewardItem() const override { return {kRewardType, kRewardAmount}; }
    void Show(RewardCallback onUserEarnedReward) override {
        std::function<void()> grant;
        if (onUserEarnedReward) {
            grant = [onUserEarnedReward, reward = GetRewardItem()] { onUserEarnedReward(reward); };
        }
        ad_.Show(std::move(grant));
    }

  private:
    SimulatedFullScreenAd ad_;
};

}  // namespace teavora::ads
