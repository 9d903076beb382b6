#include "AdsScripts/AdBase/BannerAd.h"

namespace Brisko::Scripts {

bool BannerAd::IsAdClicked = false;

BannerAd::BannerAd(std::string name_, std::string adId, AdNetwork adNetwork,
                   BannerPosition position_, BannerAdManager& bannerAdManager)
    : AdBase(std::move(name_), std::move(adId), adNetwork),
      position(position_),
      adManager(&bannerAdManager) {}

}  // namespace Brisko::Scripts
