#pragma once
#include <string_view>

namespace teavora::ads::admob_test {

// The Admob network's published test units (Android). Loading these always serves test ads, so
// test builds never touch live inventory.
inline constexpr std::string_view kAppId = "ca-app-pub-3940256099942544~3347511713";
inline constexpr std::string_view kAppOpen = "ca-app-pub-3940256099942544/9257395921";
inline constexpr std::string_view kBanner = "ca-app-pub-3940256099942544/6300978111";
inline constexpr std::string_view kAdaptiveBanner = "ca-app-pub-3940256099942544/9214589741";
inline constexpr std::string_view kInterstitial = "ca-app-pub-3940256099942544/1033173712";
inline constexpr std::string_view kInterstitialVideo = "ca-app-pub-3940256099942544/8691691433";
inline constexpr std::string_view kRewarded = "ca-app-pub-3940256099942544/5224354917";
inline constexpr std::string_view kRewardedInterstitial = "ca-app-pub-3940256099942544/5354046379";
inline constexpr std::string_view kNativeAdvanced = "ca-app-pub-3940256099942544/2247696110";
inline constexpr std::string_view kNativeAdvancedVideo = "ca-app-pub-3940256099942544/1044960115";

}  // namespace teavora::ads::admob_test
