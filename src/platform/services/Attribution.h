#pragma once
#include <optional>
#include <string>

namespace teavora::platform {

// One ad-revenue record for the attribution service: created with its source ("admob_sdk",
// "ironsource_sdk"), given a revenue amount with its currency, optionally the network, ad unit
// and placement that earned it.
struct AdRevenue {
    explicit AdRevenue(std::string revenueSource) : source(std::move(revenueSource)) {}

    void SetRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }

    std::string source;
    double revenue = 0;
    std::string currency;
    std::optional<std::string> network;
    std::optional<std::string> unit;
    std::optional<std::string> placement;
};

// The attribution service as the game calls it.
class Attribution {
  public:
    virtual ~Attribution() = default;
    // Tracks the record at once; the caller hears nothing back. Never throws.
    virtual void TrackAdRevenue(const AdRevenue& record) = 0;
};

}  // namespace teavora::platform
