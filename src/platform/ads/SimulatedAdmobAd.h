#pragma once
#include <memory>
#include <string>

#include "platform/ads/AdFormat.h"
#include "platform/ads/SimulatedAdmobContext.h"
#include "platform/ads/SimulatedFullScreenAd.h"

namespace teavora::ads {

// What the simulated Admob network's loaded full-screen ads share: the `Ad` interface
// (InterstitialAd, RewardedAd or AppOpenAd) answered by one SimulatedFullScreenAd of `format`.
// Each ad adds its own Show (and the rewarded one its reward).
template <class Ad>
class SimulatedAdmobAd : public Ad {
  public:
    bool CanShowAd() const override { return ad_.CanShowAd(); }
    ResponseInfo GetResponseInfo() const override { return ad_.responseInfo(); }
    void Destroy() override { ad_.Destroy(); }
    const std::string& unitId() const override { return ad_.unitId(); }

  protected:
    SimulatedAdmobAd(std::shared_ptr<SimulatedAdmobContext> context, AdFormat format,
                     std::string unitId)
        : ad_(*this, std::move(context), format, std::move(unitId)) {}

    SimulatedFullScreenAd ad_;
};

}  // namespace teavora::ads
