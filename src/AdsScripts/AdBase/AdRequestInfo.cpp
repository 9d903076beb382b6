#include "AdsScripts/AdBase/AdRequestInfo.h"

#include <cctype>
#include <charconv>

namespace Brisko::Scripts {

namespace {
constexpr std::size_t kNetworkField = 0;
constexpr std::size_t kUnitField = 1;
constexpr std::size_t kFieldsNeeded = 2;

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}
}  // namespace

AdRequestInfo::AdRequestInfo(std::string name, AdNetwork network, std::string id)
    : adName(std::move(name)), adNetwork(network), adID(std::move(id)) {}

bool AdRequestInfo::UpdateInfo(const std::vector<std::string>& request) {
    if (request.size() < kFieldsNeeded) return false;
    const std::string_view number = Trimmed(request[kNetworkField]);
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (number.empty() || error != std::errc() || end != number.data() + number.size()) {
        return false;
    }
    adNetwork = static_cast<AdNetwork>(value);
    adID = request[kUnitField];
    return true;
}

void AdRequestInfo::UseTestUnit(std::string_view unit) {
    adID = std::string(unit);
    adNetwork = AdNetwork::Admob;
}

void AdRequestInfo::CreateBannerTestAd() {
    UseTestUnit(AdaptiveBanner);
}
void AdRequestInfo::CreateInterstitialTestAd() {
    UseTestUnit(InterstitialTest);
}
void AdRequestInfo::CreateRewardedTestAd() {
    UseTestUnit(RewardedTest);
}
void AdRequestInfo::CreateAppOpenTestAd() {
    UseTestUnit(AppOpenTest);
}
void AdRequestInfo::CreateNativeTestAd() {
    UseTestUnit(NativeAdvancedTest);
}
void AdRequestInfo::CreateNativeVideoTestAd() {
    UseTestUnit(NativeAdvancedVideoTest);
}

}  // namespace Brisko::Scripts
