#pragma once
#include <array>
#include <string_view>

namespace teavora::ads {

// The ad formats the simulated networks serve, named as in the sandbox and the state dump.
enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

inline constexpr std::array<AdFormat, 4> kAllAdFormats = {AdFormat::Banner, AdFormat::Interstitial,
                                                          AdFormat::Rewarded, AdFormat::AppOpen};

constexpr std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "appOpen";
    }
    return "";
}

}  // namespace teavora::ads
