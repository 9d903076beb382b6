#pragma once
#include <string>

namespace teavora::ads {

// Plain records the IronSource mediation network hands to the game.

// Error codes the network reports.
namespace ironsource_error {
inline constexpr int kInitFailed = 508;     // a request before a successful Init
inline constexpr int kNoAdsToShow = 509;    // show with nothing ready
inline constexpr int kInternalError = 510;  // the mediated network failed to present the ad
inline constexpr int kNoInternet = 520;     // load while offline
inline constexpr int kNoFill = 606;         // no ad to serve
}  // namespace ironsource_error

struct IronSourceError {
    int code = ironsource_error::kInternalError;
    std::string description;
    std::string ToString() const { return std::to_string(code) + " : " + description; }
};

// Which mediated instance an event is about.
struct IronSourceAdInfo {
    std::string adUnit;  // "banner", "interstitial", "rewarded_video"
    std::string adNetwork;
    std::string instanceName;
    std::string auctionId;
};

// The placement a rewarded video was shown for, with what it grants.
struct IronSourcePlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

struct IronSourceBannerSize {
    std::string description;  // "BANNER", "LARGE", "RECTANGLE", "SMART"
    int width = 0;            // dp
    int height = 0;

    static IronSourceBannerSize Banner() { return {"BANNER", 320, 50}; }
    static IronSourceBannerSize Large() { return {"LARGE", 320, 90}; }
    static IronSourceBannerSize Rectangle() { return {"RECTANGLE", 300, 250}; }
    // Fills the screen's width on phones (50 dp high).
    static IronSourceBannerSize Smart() { return {"SMART", 320, 50}; }
};

enum class IronSourceBannerPosition { Top, Bottom };

}  // namespace teavora::ads
