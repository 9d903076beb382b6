#pragma once
#include <memory>
#include <string>
#include <vector>

#include "AdsScripts/AdBase/AdInfo.h"
#include "AdsScripts/AdBase/BannerAd.h"
#include "AdsScripts/AdBase/BannerAdRequest.h"
#include "AdsScripts/AdManager/BaseAdManager.h"

namespace Brisko::Scripts {

// The named banner placements: builds one unit per Admob request (remote configuration may
// move a placement to another network or unit, test mode puts every one on the adaptive test
// unit), keeps them loading hidden, and shows the one a screen names while hiding the one shown
// before. Lines of the diagnostic log begin "Brisko Banner: ".
class BannerAdManager : public BaseAdManager {
  public:
    // The placements, set in the scene; Init updates them in place.
    std::vector<BannerAdRequest> listAdRequest;
    // The unit last made current, or null.
    static BannerAd* CurrentBanner;

    // Builds the units, once, when ad loading starts.
    void Init();
    // Shows the named placement if its banner is ready; otherwise nothing changes.
    void ShowBanner(const std::string& adName);
    void HideCurrentBanner();
    // Makes the named placement current and loads it afresh.
    void LoadAndShowBanner(const std::string& adName);

    // Notification hooks; no unit calls them.
    void OnAdLoaded(const AdInfo& info);
    void OnAdLoaded(BannerAd& bannerAd);
    void OnAdLoadFailed(const AdErrorInfo& errorInfo);
    void OnAdLoadFailed(BannerAd& bannerAdError);

    // Drops every unit and its banner view: the app's exit step, before the ad network goes.
    void ReleaseUnits();

    // The units, in request order (for the state dump and tests).
    const std::vector<std::unique_ptr<BannerAd>>& units() const { return listBannerAd; }
    // The first unit named `adName`, or null.
    BannerAd* Find(const std::string& adName) const;

  private:
    std::vector<std::unique_ptr<BannerAd>> listBannerAd;
};

}  // namespace Brisko::Scripts
