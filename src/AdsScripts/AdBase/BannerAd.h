#pragma once
#include "AdsScripts/AdBase/AdBase.h"

namespace Brisko::Scripts {

class BannerAdManager;

// A banner unit: loads hidden, shows on request, and is owned by its manager.
class BannerAd : public AdBase {
  public:
    BannerPosition Position() const { return position; }
    bool IsShowing() const { return isShowing; }
    // A banner of any placement was tapped in this run (never reset).
    static bool IsAdClicked;

    virtual void HideAd() = 0;

  protected:
    BannerAd(std::string name, std::string adId, AdNetwork adNetwork, BannerPosition position,
             BannerAdManager& bannerAdManager);

    BannerPosition position;
    BannerAdManager* adManager;  // the owner
    bool isLoaded = false;
    bool isShowing = false;
};

}  // namespace Brisko::Scripts
