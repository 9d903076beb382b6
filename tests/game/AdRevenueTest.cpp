// Ad revenue of paid impressions: attribution records and "ad_impression" events.
#include <optional>
#include <string>

#include "Scripts/Services/FirebaseManager.h"
#include "platform/ads/AdmobTypes.h"
#include "platform/ads/IronSourceImpressionData.h"
#include "support/GameFixture.h"

namespace teavora::test {
namespace {

using nlohmann::json;

// Sends AdMob values and IronSource impressions through FirebaseManager and checks the two places
// they end up: SendRevAdjust adds an attribution record, and SendRevFirebase adds an
// "ad_impression" event. LastImpression picks the newest such event out of the mixed event list,
// and Params builds the array its parameters are compared with. Tests that expect an event must
// call UntilAnalyticsReady first, because events sent earlier are dropped for good, while
// attribution needs no such wait.
class AdRevenueTest : public GameFixture {
  protected:
    // Analytics is ready once the start-up dependency check has answered.
    void UntilAnalyticsReady() {
        Seconds(0.5);
        // A failed ASSERT leaves only this helper, so the calling test would still run on to its
        // own checks.
        ASSERT_TRUE(FirebaseManager::initComplete.load());
    }
    std::optional<json> LastImpression() {
        std::optional<json> last;
        // The loop has no early exit, so a later match replaces an earlier one and the newest
        // event wins.
        for (const auto& e : app->record().events) {
            if (e["name"] == "ad_impression") last = e;
        }
        return last;
    }
    // The result is a JSON array of name/value objects, so a comparison with it also checks the
    // order of the parameters.
    static json Params(std::initializer_list<std::pair<const char*, json>> params) {
        json out = json::array();
        for (const auto& [name, value] : params) out.push_back({{"name", name}, {"value", value}});
        return out;
    }
    static ads::IronSourceImpressionData Impression(std::optional<double> revenue) {
        ads::IronSourceImpressionData data;
        data.adNetwork = "ironsource";
        data.adUnit = "interstitial";
        data.placement = "DefaultInterstitial";
        data.revenue = revenue;
        return data;
    }
};

TEST_F(AdRevenueTest, AdmobPaidValueInItsOwnCurrency) {
    UntilAnalyticsReady();
    struct Case {
        std::int64_t micros;
        const char* currency;
    };
    for (const Case c : {Case{1234567, "USD"}, Case{2500, "EUR"}, Case{987654321, "JPY"}}) {
        SCOPED_TRACE(c.currency);
        const ads::AdValue value{c.micros, c.currency, ads::AdValue::Precision::Precise};
        FirebaseManager::SendRevAdjust(value);
        FirebaseManager::SendRevFirebase(value);

        // Attribution gets the amount divided in single precision, analytics in double. For
        // 1234567 micros that is about 1.234567046 against 1.234567; 987654321 already becomes
        // 987654336 when turned into a float.
        const double single = static_cast<double>(static_cast<float>(c.micros) / 1000000.0f);
        const double exact = static_cast<double>(c.micros) / 1000000.0;
        EXPECT_EQ(app->record().attribution.back(),
                  (json{{"source", "admob_sdk"}, {"revenue", single}, {"currency", c.currency}}));
        const auto event = LastImpression();
        ASSERT_TRUE(event);
        EXPECT_EQ((*event)["sent"], true);
        EXPECT_EQ((*event)["params"], Params({{"ad_platform", "AdMob"},
                                              {"ad_source", "AdMob"},
                                              {"value", exact},
                                              {"currency", c.currency}}));
    }
    // The single-precision amount is not the decimal one.
    EXPECT_NE(app->record().attribution.front()["revenue"].get<double>(), 1.234567);
}

TEST_F(AdRevenueTest, IronSourceImpressionWithRevenue) {
    UntilAnalyticsReady();
    FirebaseManager::SendRevAdjust(Impression(0.0125));
    FirebaseManager::SendRevFirebase(Impression(0.0125));
    // Impression sets no currency, yet "USD" is expected in both records, and the revenue passes
    // through unrounded.
    EXPECT_EQ(app->record().attribution.back(), (json{{"source", "ironsource_sdk"},
                                                      {"revenue", 0.0125},
                                                      {"currency", "USD"},
                                                      {"network", "ironsource"},
                                                      {"unit", "interstitial"},
                                                      {"placement", "DefaultInterstitial"}}));
    const auto event = LastImpression();
    ASSERT_TRUE(event);
    EXPECT_EQ((*event)["params"], Params({{"ad_platform", "ironSource"},
                                          {"ad_source", "ironsource"},
                                          {"ad_unit_name", "interstitial"},
                                          {"ad_format", "DefaultInterstitial"},
                                          {"value", 0.0125},
                                          {"currency", "USD"}}));
}

TEST_F(AdRevenueTest, IronSourceImpressionWithoutRevenueIsNotReported) {
    // Analytics is ready here, so only the empty revenue can explain the missing event.
    UntilAnalyticsReady();
    FirebaseManager::SendRevAdjust(Impression(std::nullopt));
    FirebaseManager::SendRevFirebase(Impression(std::nullopt));
    EXPECT_TRUE(app->record().attribution.empty());
    EXPECT_FALSE(LastImpression());
    EXPECT_TRUE(LogHas("warning", "IronSource impression without revenue"));
}

TEST_F(AdRevenueTest, BeforeAnalyticsIsReadyOnlyAttributionIsTracked) {
    ASSERT_FALSE(FirebaseManager::initComplete.load());
    FirebaseManager::SendRevAdjust(ads::AdValue{1000, "USD", ads::AdValue::Precision::Precise});
    FirebaseManager::SendRevFirebase(ads::AdValue{1000, "USD", ads::AdValue::Precision::Precise});
    FirebaseManager::SendRevAdjust(Impression(0.001));
    FirebaseManager::SendRevFirebase(Impression(0.001));
    // One record comes from the AdMob value and one from the IronSource impression; 1000 micros
    // and 0.001 are the same amount.
    EXPECT_EQ(app->record().attribution.size(), 2u);
    EXPECT_FALSE(LastImpression()) << "dropped, and not sent later";
    UntilAnalyticsReady();
    EXPECT_FALSE(LastImpression());
}

}  // namespace
}  // namespace teavora::test
