#pragma once
#include <memory>
#include <string>

#include "platform/ads/AppOpenAd.h"
#include "platform/ads/SimulatedAdmobAd.h"

namespace teavora::ads {

// A loaded app-open ad of the simulated Admob network.
class SimulatedAppOpenAd final : public SimulatedAdmobAd<AppOpenAd> {
  public:
    SimulatedAppOpenAd(std::shared_ptr<SimulatedAdmobContext> context, std::string unitId)
        : SimulatedAdmobAd(std::move(context), AdFormat::AppOpen, std::move(unitId)) {}

    void Show() override { ad_.Show(nullptr); }
};

}  // namespace teavora::ads
