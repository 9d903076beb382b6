#pragma once
#include "AdsScripts/AdBase/BannerAd.h"

namespace Brisko::Scripts {

// A banner unit on the Applovin network, which this game does not serve: every operation
// throws std::logic_error, the constructor too (it loads), so none can be built. The manager
// creates units for Admob placements only.
class BannerAdApplovin final : public BannerAd {
  public:
    BannerAdApplovin(std::string name, AdNetwork adNetwork, BannerPosition position,
                     std::string adId, BannerAdManager& bannerAdManager);

    void LoadAd() override;
    void ShowAd() override;
    void DestroyAd() override;
    bool IsAvailable() const override;
    void HideAd() override;
};

}  // namespace Brisko::Scripts
