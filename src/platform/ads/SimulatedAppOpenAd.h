#pragma once
#include <memory>

#include "platform/ads/AppOpenAd.h"
#include "platform/ads/SimulatedFullScreenAd.h"

namespace teavora::ads {

// A loaded app-open ad of the simulated Admob network.
class SimulatedAppOpenAd final : public AppOpenAd {
  public:
    SimulatedAppOpenAd(std::shared_ptr<SimulatedAdmobContext> context, std::string unitId)
        : ad_(*this, std::move(context), AdFormat::AppOpen, std::move(unitId)) {}

    bool CanShowAd() const override { return ad_.CanShowAd(); }
    ResponseInfo GetResponseInfo() const override { return ad_.responseInfo(); }
    void Destroy() override { ad_.Destroy(); }
    const std::string& unitId() const override { return ad_.unitId(); }
    void Show() override { ad_.Show(nullptr); }

  private:
    SimulatedFullScreenAd ad_;
};

}  // namespace teavora::ads
