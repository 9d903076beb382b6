/*
 * Gives the interstitial format its Show on top of the shared full-screen ad behaviour.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/ads/InterstitialAd.h"
#include "platform/ads/SimulatedAdmobAd.h"

namespace teavora::ads {

// A loaded interstitial of the simulated Admob network.
class SimulatedInterstitialAd final : public SimulatedAdmobAd<InterstitialAd> {
  public:
    SimulatedInterstitialAd(std::shared_ptr<SimulatedAdmobContext> context, std::string unitId)
        : SimulatedAdmobAd(std::move(context), AdFormat::Interstitial, std::move(unitId)) {}

    // With no reward function, the stage gets an empty grantReward control.
    void Show() override { ad_.Show(nullptr); }
};

}  // namespace teavora::ads
