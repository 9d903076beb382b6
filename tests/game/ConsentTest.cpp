// The consent decisions on the real game: what the stored IAB TCF strings allow, how the start-up
// flow settles consent or asks the consent SDK, the IronSource consent flag, and the level gate.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Services/AdsUtilities.h"
#include "platform/ads/SimulatedIronSource.h"
#include "support/GameFixture.h"

namespace teavora::test {
namespace {

using nlohmann::json;

// A vendor string of `length` characters with only vendor 755 set (when it fits).
std::string Vendor755(std::size_t length = 755) {
    // Vendor n sits at index n - 1, so vendor 755 is flags[754]. A length of 754 or less gives
    // only zeros.
    std::string flags(length, '0');
    if (length >= 755) flags[754] = '1';
    return flags;
}

class ConsentTest : public GameFixture {
  protected:
    // A fresh start on an empty store holding `stored` (key to string or int), up to the first
    // frame, where the scene starts the consent flow.
    void StartWith(const json& stored, const std::function<void(AdsUtilities&)>& configure = {}) {
        // The store is reached through the app, so the game has to start before it can be emptied
        // and filled. No frame runs in between, so the consent flow sees only the values in
        // `stored`.
        Start();
        app->store().DeleteAll();
        for (const auto& [key, value] : stored.items()) {
            if (value.is_string()) {
                app->store().SetString(key, value.get<std::string>());
            } else {
                app->store().SetInt(key, value.get<int>());
            }
        }
        // Runs after the store is filled and before the first frame, the last moment at which a
        // setting can still affect the start-up flow.
        if (configure) configure(*AdsUtilities::instance);
        Frames(1);
    }
    // Exact matching keeps "CMP: START" from counting "CMP: START 01" as well. With `exact` false
    // the text only has to begin the line, for lines that end in a varying result.
    int LogCount(const std::string& text, bool exact = true) {
        int n = 0;
        for (const auto& line : app->log().ToJson()) {
            const std::string t = line["text"];
            if (exact ? t == text : t.rfind(text, 0) == 0) ++n;
        }
        return n;
    }
    // Empty in two cases: the scene's service is not the simulated one, or no consent flag has
    // been passed to it.
    std::optional<bool> IronSourceConsent() {
        auto* sim =
            dynamic_cast<ads::SimulatedIronSource*>(&app->scene().Service<ads::IronSource>());
        return sim ? sim->consent() : std::nullopt;
    }
};

struct TcfCase {
    const char* name;
    json stored;
    // "01": ads and personalised ads; "02": ads only; "update": the consent SDK is asked.
    std::string outcome;
    // The IronSource flag StarCMP_Admod sets (true right after init when not asked).
    bool ironSourceConsent = true;
};

TEST_F(ConsentTest, TcfStringsDecideHowStartUpSettlesConsent) {
    const std::string tenOnes = "1111111111";
    // Character n of a purpose string is purpose n, and a missing character counts as not given:
    // "1111111" lacks 9 and 10 unless legitimate interest "0000000011" supplies them. "1000000000"
    // with "0100001011" covers 1, 2, 7, 9 and 10, enough for ads but not for personalised ones.
    // Additional consent is a plain text search, so 128789 contains 2878.
    const std::vector<TcfCase> cases = {
        {"no TCF data", json::object(), "update"},
        {"ten 1s with vendor 755",
         {{"IABTCF_PurposeConsents", tenOnes}, {"IABTCF_VendorConsents", Vendor755()}},
         "01",
         false},
        {"a 0 at position 3 allows ads but not personalised ones",
         {{"IABTCF_PurposeConsents", "1101111111"}, {"IABTCF_VendorConsents", Vendor755()}},
         "02",
         false},
        {"purposes 2, 7, 9, 10 by legitimate interest only",
         {{"IABTCF_PurposeConsents", "1000000000"},
          {"IABTCF_PurposeLegitimateInterests", "0100001011"},
          {"IABTCF_VendorConsents", Vendor755()},
          {"IABTCF_VendorLegitimateInterests", Vendor755()}},
         "02",
         false},
        {"legitimate interest without vendor 755's",
         {{"IABTCF_PurposeConsents", "1000000000"},
          {"IABTCF_PurposeLegitimateInterests", "0100001011"},
          {"IABTCF_VendorConsents", Vendor755()}},
         "update"},
        {"purpose string too short for 9 and 10",
         {{"IABTCF_PurposeConsents", "1111111"}, {"IABTCF_VendorConsents", Vendor755()}},
         "update"},
        {"short purpose string covered by legitimate interest",
         {{"IABTCF_PurposeConsents", "1111111"},
          {"IABTCF_PurposeLegitimateInterests", "0000000011"},
          {"IABTCF_VendorConsents", Vendor755()},
          {"IABTCF_VendorLegitimateInterests", Vendor755()}},
         "01",
         false},
        {"vendor string shorter than 755",
         {{"IABTCF_PurposeConsents", tenOnes}, {"IABTCF_VendorConsents", std::string(754, '1')}},
         "update"},
        {"2878 inside a longer number counts",
         {{"IABTCF_PurposeConsents", tenOnes},
          {"IABTCF_VendorConsents", Vendor755()},
          {"IABTCF_AddtlConsent", "1~1.3.45.128789"}},
         "01",
         true},
        {"additional consent without 2878",
         {{"IABTCF_PurposeConsents", tenOnes},
          {"IABTCF_VendorConsents", Vendor755()},
          {"IABTCF_AddtlConsent", "2~1.35.41~dv.2877"}},
         "01",
         false},
        {"gdprApplies 0 is not consulted",
         {{"IABTCF_gdprApplies", 0}, {"IABTCF_PurposeConsents", "0111111111"}},
         "update"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith(c.stored);
        const bool asked = c.outcome == "update";
        // Logged once whatever the outcome; the numbered lines below are separate entries.
        EXPECT_EQ(LogCount("CMP: START"), 1);
        EXPECT_EQ(LogCount("CMP: START 01"), c.outcome == "01" ? 1 : 0);
        EXPECT_EQ(LogCount("CMP: START 02"), c.outcome == "02" ? 1 : 0);
        EXPECT_EQ(LogCount("CMP: requesting a consent information update"), asked ? 1 : 0);
        // The first test reads both checks; CanShowAds is read again whenever it fails.
        EXPECT_EQ(LogCount("CMP: HasConsentFor: ", false), c.outcome == "01" ? 1 : 2);
        // The VIP check is reached only when the ads check has passed, so an update logs none and
        // both settled outcomes log one.
        EXPECT_EQ(LogCount("CMP:VIP HasConsentFor: ", false), c.outcome == "update" ? 0 : 1);
        EXPECT_EQ(app->store().HasKey("cmp_accept"), !asked);
        EXPECT_EQ(AdsUtilities::instance->CMP_ACCEPT(), !asked);
        // When the SDK is asked, no flag has been set by the end of the first frame, so the
        // expected value is empty whatever the case's own flag says.
        EXPECT_EQ(IronSourceConsent(), asked ? std::optional<bool>() : c.ironSourceConsent);
        EXPECT_EQ(LogCount("isCMPConsent: OK"), !asked && c.ironSourceConsent ? 1 : 0);
    }
}

// Vendor strings of two characters are far too short to reach vendor 755, so both vendor results
// are False. The ads check therefore fails and is read a second time, which is why its lines are
// expected twice.
TEST_F(ConsentTest, DiagnosticLinesWriteTheStringsAndTheWordsTrueAndFalse) {
    StartWith({{"IABTCF_PurposeConsents", "1101111111"},
               {"IABTCF_PurposeLegitimateInterests", "0111111111"},
               {"IABTCF_VendorConsents", "01"},
               {"IABTCF_VendorLegitimateInterests", "10"}});
    // The whole line is compared, so the uneven runs of spaces between the fields are part of the
    // expected text.
    EXPECT_EQ(LogCount("CMP: purposeConsent: 1101111111 _vendorConsent: 01   _vendorLI: 10  "
                       "_purposeLI: 0111111111"),
              2);
    EXPECT_EQ(LogCount("CMP: hasGoogleVendorConsent: False  _hasGoogleVendorLI: False"), 2);
    EXPECT_EQ(LogCount("CMP: HasConsentFor: False"), 2);
    EXPECT_EQ(LogCount("CMP: HasConsentOrLegitimateInterestFor: False"), 2);
    // The start line is written at error level although nothing failed, while the request is plain
    // info.
    EXPECT_TRUE(LogHas("error", "CMP: START"));
    EXPECT_TRUE(LogHas("info", "CMP: requesting a consent information update"));
}

TEST_F(ConsentTest, SettledConsentGoesStraightToLoading) {
    // Only the flag is stored, without any TCF string. No HasConsentFor line may appear, which
    // shows that the flag ends the flow before the strings are checked.
    StartWith({{"cmp_accept", 1}});
    EXPECT_EQ(LogCount("CMP: START"), 1);
    EXPECT_EQ(LogCount("CMP: HasConsentFor: ", false), 0);
    EXPECT_EQ(LogCount("CMP: requesting a consent information update"), 0);
}

// One call of the level gate: the stored consent, the gate's switch, the listed cup counts and the
// count asked about.
struct LevelCase {
    const char* name;
    json stored;
    bool cmp = true;
    std::vector<int> levels;
    int level = 0;
    std::optional<bool> answer;  // what the callback learns; nullopt: never called
};

TEST_F(ConsentTest, LevelGateOffersTheFormOnlyAtListedCupCounts) {
    const json allowed = {{"IABTCF_PurposeConsents", "1111111111"},
                          {"IABTCF_VendorConsents", Vendor755()}};
    // An empty `{}` for `stored` is a null json value, which has no items, so the store stays
    // empty. Only an unlisted count is answered with false; with consent settled, the gate off or
    // stored consent sufficient, the callback is not called at all.
    const std::vector<LevelCase> cases = {
        {"listed count", {}, true, {2, 5}, 5, true},
        {"count not listed", {}, true, {2, 5}, 3, false},
        {"the remote default [-1]", {}, true, {-1}, 1, false},
        {"settled", {{"cmp_accept", 1}}, true, {5}, 5, std::nullopt},
        {"gate off", {}, false, {5}, 5, std::nullopt},
        {"stored consent allows both", allowed, true, {5}, 5, std::nullopt},
    };
    // Quick consent steps are not needed: the gate is called before the start-up update ends.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith(c.stored);
        // Fetched after StartWith, which starts the game anew for every case. The gate's settings
        // are also changed only now, so the first frame ran without them.
        AdsUtilities& ads = *AdsUtilities::instance;
        ads.cmp = c.cmp;
        ads.SettingShowCMP = c.levels;
        std::optional<bool> answer;
        // Remembers how many steps start-up recorded, so that only a step added by the gate can
        // count as its reset.
        const auto resetsBefore = app->record().consent.size();
        ads.CheckReloadCMP_With_Level(c.level, [&answer](bool offered) { answer = offered; });
        // Read straight after the call, so the callback has to run before
        // CheckReloadCMP_With_Level returns.
        EXPECT_EQ(answer, c.answer);
        const bool reset = app->record().consent.size() > resetsBefore &&
                           app->record().consent.back()["step"] == "reset";
        // An empty optional and one holding false both compare unequal to true, so only the listed
        // count expects a reset.
        EXPECT_EQ(reset, c.answer == true) << "the form is offered again through a reset";
    }
}

}  // namespace
}  // namespace teavora::test
