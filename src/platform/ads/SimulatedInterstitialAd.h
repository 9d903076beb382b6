#pragma once
#include <memory>

#include "platform/ads/InterstitialAd.h"
#include "platform/ads/SimulatedFullScreenAd.h"

namespace teavora::ads {

// A loaded interstitial of the simulated Admob network.
class SimulatedInterstitialAd final : public InterstitialAd {
  public:
    SimulatedInterstitialAd(std::shared_ptr<SimulatedAdmobContext> context, std::string unitId)
        : ad_(*this, std::move(context), AdFormat::Interstitial, std::move(unitId)) {}

    bool CanShowAd() const override { return ad_.CanShowAd(); }
    ResponseInfo GetResponseInfo() const override { return ad_.responseInfo(); }
    void Destroy() override { ad_.Destroy(); }
    const std::string& unitId() const override { return ad_.unitId(); }
    void Show() override { ad_.Show(nullptr); }

  private:
    SimulatedFullScreenAd ad_;
};

}  // namespace teavora::ads
