// Ad revenue of paid impressions: one attribution record and one "ad_impression" analytics
// event per impression, from the Admob paid value or the IronSource impression data.
#include <vector>

#include "Scripts/Services/FirebaseManager.h"
#include "platform/ads/AdmobTypes.h"
#include "platform/ads/IronSourceImpressionData.h"
#include "platform/engine/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"

using teavora::platform::AdRevenue;
using teavora::platform::AnalyticsParameter;

namespace {
constexpr const char* kEventAdImpression = "ad_impression";
constexpr const char* kSourceAdmob = "admob_sdk";
constexpr const char* kSourceIronSource = "ironsource_sdk";
constexpr const char* kPlatformAdmob = "AdMob";
constexpr const char* kPlatformIronSource = "ironSource";
// IronSource reports revenue in US dollars.
constexpr const char* kCurrencyUsd = "USD";
constexpr double kMicrosPerUnit = 1000000.0;
constexpr float kMicrosPerUnitFloat = 1000000.0f;

void LogImpression(std::vector<AnalyticsParameter> parameters) {
    FirebaseManager::instance->log().Warning(kEventAdImpression);
    FirebaseManager::instance->Service<teavora::platform::Analytics>().LogEvent(
        kEventAdImpression, std::move(parameters));
}

void Track(const AdRevenue& record) {
    FirebaseManager::instance->Service<teavora::platform::Attribution>().TrackAdRevenue(record);
}

// IronSource impression data may come without revenue; a made-up zero would be a wrong figure,
// so such an impression is left unreported (`dropped` names what is not reported).
bool HasRevenue(const teavora::ads::IronSourceImpressionData& impressionData, const char* dropped) {
    if (impressionData.revenue) return true;
    FirebaseManager::instance->log().Warning("Ad revenue: IronSource impression without revenue (" +
                                             impressionData.adUnit + ", " +
                                             impressionData.adNetwork + "), " + dropped);
    return false;
}
}  // namespace

void FirebaseManager::SendRevAdjust(const teavora::ads::IronSourceImpressionData& impressionData) {
    if (!instance || !HasRevenue(impressionData, "no attribution record")) return;
    AdRevenue record(kSourceIronSource);
    record.SetRevenue(*impressionData.revenue, kCurrencyUsd);
    record.network = impressionData.adNetwork;
    record.unit = impressionData.adUnit;
    record.placement = impressionData.placement;
    Track(record);
}

void FirebaseManager::SendRevFirebase(
    const teavora::ads::IronSourceImpressionData& impressionData) {
    if (!instance || !initComplete.load()) return;
    if (!HasRevenue(impressionData, "no ad_impression event")) return;
    LogImpression({{"ad_platform", kPlatformIronSource},
                   {"ad_source", impressionData.adNetwork},
                   {"ad_unit_name", impressionData.adUnit},
                   {"ad_format", impressionData.placement},
                   {"value", *impressionData.revenue},
                   {"currency", kCurrencyUsd}});
}

void FirebaseManager::SendRevAdjust(const teavora::ads::AdValue& adValue) {
    if (!instance) return;
    AdRevenue record(kSourceAdmob);
    // The attribution amount is computed in single precision, as the attribution SDK takes it.
    const float amount = static_cast<float>(adValue.valueMicros) / kMicrosPerUnitFloat;
    record.SetRevenue(static_cast<double>(amount), adValue.currencyCode);
    Track(record);
}

void FirebaseManager::SendRevFirebase(const teavora::ads::AdValue& adValue) {
    if (!instance || !initComplete.load()) return;
    // The paid value's own currency: the amount is not converted, so naming another currency
    // would misstate it.
    LogImpression({{"ad_platform", kPlatformAdmob},
                   {"ad_source", kPlatformAdmob},
                   {"value", static_cast<double>(adValue.valueMicros) / kMicrosPerUnit},
                   {"currency", adValue.currencyCode}});
}
