#pragma once
#include <memory>

#include "AdsScripts/AdBase/BannerAd.h"
#include "AdsScripts/AdBase/BannerAdRequest.h"
#include "platform/ads/BannerView.h"

namespace Brisko::Scripts {

// A placement's banner on the Admob network: an anchored adaptive banner at the placement's
// position, collapsible if its request says so. It loads hidden when built; hiding it always
// loads a fresh ad, so a hidden placement is ready again once that ad arrives.
class BannerAdAdmob final : public BannerAd {
  public:
    static constexpr const char* kCollapsibleTop = "top";
    static constexpr const char* kCollapsibleBottom = "bottom";

    BannerAdAdmob(std::string name, AdNetwork adNetwork, BannerPosition position, std::string adId,
                  bool isCollapsible, BannerAdManager& bannerAdManager);
    // Copies another unit's placement, collapsible.
    BannerAdAdmob(const BannerAd& bannerAd, BannerAdManager& bannerAdManager);
    BannerAdAdmob(const BannerAdRequest& adRequest, BannerAdManager& bannerAdManager);

    void LoadAd() override;
    void ShowAd() override;
    void DestroyAd() override;
    bool IsAvailable() const override;
    void HideAd() override;

    // The live banner view, or null (for the state dump and tests).
    const teavora::ads::BannerView* view() const { return bannerAd.get(); }

  private:
    void RegisterEvents(teavora::ads::BannerView& view);

    std::unique_ptr<teavora::ads::BannerView> bannerAd;
    bool IsCollapsible = false;
};

}  // namespace Brisko::Scripts
