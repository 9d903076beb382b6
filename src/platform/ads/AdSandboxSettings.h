#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/AdFormat.h"
#include "platform/ads/AdmobTypes.h"

namespace teavora::platform {
class Sandbox;
}

namespace teavora::ads {

// How one simulated network behaves in this run, read from the sandbox's "ads" section:
//
//   "ads": { "Admob": { "initSeconds": 1, "adapters": {"Admob": 1},
//                       "interstitial": { "fill": true, "loadSeconds": 1, "showFails": false,
//                                         "paid": {"micros": 1000, "currency": "USD",
//                                                  "precision": 3} }, ... },
//            "IronSource": { "initSeconds": 1, "rewarded": { "revenue": 0.001, ... }, ... } }
//
// Per format ("banner", "interstitial", "rewarded", "appOpen") each key falls back to the same
// key on the network itself (so "Admob": {"fill": false} empties every Admob format) and then to
// the defaults below. An IronSource "revenue" that is not a number (e.g. "none") means the
// impression data carries no revenue; null cannot say so, as a run's file is merged over the
// shipped default and null removes a key there.
struct AdSandboxSettings {
    static constexpr double kDefaultInitSeconds = 1;
    static constexpr double kDefaultLoadSeconds = 1;
    static constexpr std::int64_t kDefaultPaidMicros = 1000;
    static constexpr const char* kDefaultCurrency = "USD";
    static constexpr AdValue::Precision kDefaultPrecision = AdValue::Precision::Precise;
    static constexpr double kDefaultRevenue = 0.001;

    struct Format {
        bool fill = true;
        double loadSeconds = kDefaultLoadSeconds;
        bool showFails = false;
        AdValue paid{kDefaultPaidMicros, kDefaultCurrency, kDefaultPrecision};
        std::optional<double> revenue = kDefaultRevenue;  // IronSource, in US dollars
    };

    double initSeconds = kDefaultInitSeconds;
    // Admob adapter name -> state (0 not ready, 1 ready) reported at initialisation.
    std::map<std::string, int> adapters{{"Admob", 1}};
    std::map<AdFormat, Format> formats;

    const Format& format(AdFormat f) const;

    static AdSandboxSettings Read(const platform::Sandbox& sandbox, std::string_view network);
};

}  // namespace teavora::ads
