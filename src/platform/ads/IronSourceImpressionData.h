#pragma once
#include <optional>
#include <string>

namespace teavora::ads {

// What one impression of the IronSource network earned, raised when an ad was shown. Revenue
// is in US dollars and may be absent (the network does not always know it).
struct IronSourceImpressionData {
    std::string auctionId;
    std::string adUnit;    // "banner", "interstitial", "rewarded_video"
    std::string adFormat;  // same vocabulary as adUnit
    std::string country;
    std::string placement;
    std::string adNetwork;
    std::string instanceName;
    std::string instanceId;
    std::optional<double> revenue;
    std::string precision;
    std::optional<double> lifetimeRevenue;  // this session's impressions so far, this one included
    std::string encryptedCPM;

    // The readable one-line form.
    std::string ToString() const;
    // Every field as one JSON object text; absent values are left out.
    std::string allData() const;
};

}  // namespace teavora::ads
