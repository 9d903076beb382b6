#pragma once
#include <string>
#include <vector>

#include "AdsScripts/AdBase/AdNetwork.h"
#include "platform/ads/AdmobTestIds.h"

namespace Brisko::Scripts {

// A named ad request: the placement name, and the network and unit that serve it. Remote
// configuration or test mode may change the network and unit; the name stays.
class AdRequestInfo {
  public:
    std::string adName;
    AdNetwork adNetwork = AdNetwork::None;
    std::string adID;

    AdRequestInfo() = default;
    AdRequestInfo(std::string name, AdNetwork network, std::string id);
    virtual ~AdRequestInfo() = default;

    // From a remote value split at ",": the network number, then the unit id. A first field
    // that is not a decimal number leaves the request as it was (false).
    virtual bool UpdateInfo(const std::vector<std::string>& request);

    // The Admob network's published test unit of each format.
    void CreateBannerTestAd();  // the adaptive-banner test unit
    void CreateInterstitialTestAd();
    void CreateRewardedTestAd();
    void CreateAppOpenTestAd();
    void CreateNativeTestAd();
    void CreateNativeVideoTestAd();

  protected:
    static constexpr std::string_view AppOpenTest = teavora::ads::admob_test::kAppOpen;
    static constexpr std::string_view BannerTest = teavora::ads::admob_test::kBanner;
    static constexpr std::string_view AdaptiveBanner = teavora::ads::admob_test::kAdaptiveBanner;
    static constexpr std::string_view InterstitialTest = teavora::ads::admob_test::kInterstitial;
    static constexpr std::string_view InterstitialVideoTest =
        teavora::ads::admob_test::kInterstitialVideo;
    static constexpr std::string_view RewardedTest = teavora::ads::admob_test::kRewarded;
    static constexpr std::string_view RewardedInterstitialTest =
        teavora::ads::admob_test::kRewardedInterstitial;
    static constexpr std::string_view NativeAdvancedTest =
        teavora::ads::admob_test::kNativeAdvanced;
    static constexpr std::string_view NativeAdvancedVideoTest =
        teavora::ads::admob_test::kNativeAdvancedVideo;

  private:
    void UseTestUnit(std::string_view unit);
};

}  // namespace Brisko::Scripts
