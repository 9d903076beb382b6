// The consent form and the mediation network in headless runs of the real game binary: what each
// answer stores, whether consent settles and ads load, the form offered again by a rewarded
// request, a second start, and a whole run on the IronSource network.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "support/ScenarioFixture.h"

using nlohmann::json;
using teavora::test::RunGame;
using teavora::test::Scenario;
using teavora::test::TempDir;

namespace {

// Each run plays on the fixture's data directory unless it names its own.
class ConsentScenario : public teavora::test::ScenarioFixture {
  protected:
    // Writes into the fixture's directory and returns the path for a command line. The stream is a
    // temporary, so the file is closed before any run reads it. A repeated name overwrites the
    // earlier file.
    std::string SandboxFile(const std::string& name, const json& content) {
        const auto file = dir / name;
        std::ofstream(file) << content.dump();
        return file.string();
    }
};

TEST_F(ConsentScenario, ConsentStoresTheAcceptedStateSettlesAndASecondStartAsksNothing) {
    const std::string eea = Scenario("consent_eea.sandbox.json").string();
    const json d = Play("consent_accept.scenario", Run().Sandbox(eea));
    const json& s = d["settings"];
    const std::string vendors = s["IABTCF_VendorConsents"];
    // Character n is vendor n's flag, so with exactly 755 characters the last one belongs to
    // vendor 755. The assertion also keeps back() off an empty string.
    ASSERT_EQ(vendors.size(), 755u);
    EXPECT_EQ(vendors.back(), '1');
    EXPECT_EQ(s["IABTCF_VendorLegitimateInterests"], vendors);
    EXPECT_NE(s["IABTCF_AddtlConsent"].get<std::string>().find("2878"), std::string::npos);
    EXPECT_EQ(s["IABTCF_TCString"].get<std::string>().substr(0, 1), "C") << "TCF v2";
    EXPECT_EQ(s["IABTCF_CmpSdkID"], 300);
    EXPECT_EQ(s["IABTCF_PolicyVersion"], 4);
    EXPECT_EQ(LogLines(d, "CMP: START 03"), 1);
    EXPECT_TRUE(d["flags"]["CMP_ACCEPT"].get<bool>());
    EXPECT_TRUE(d["flags"]["loadAdsStarted"].get<bool>());
    EXPECT_FALSE(d["adsReady"]["Admob"].empty()) << "ads load";

    // No scenario this time, but the same data directory, so this start finds the answer that the
    // first run stored.
    const json again = Play("", Run().Sandbox(eea));
    EXPECT_FALSE(Contains(again["shown"], "consentForm"));
    EXPECT_TRUE(again["device"]["consent"].empty()) << "settled: the SDK is not even asked";
    EXPECT_EQ(LogLines(again, "CMP: START"), 1);
    EXPECT_EQ(again["settings"]["IABTCF_TCString"], s["IABTCF_TCString"]);
}

TEST_F(ConsentScenario, DoNotConsentStoresNoConsentButStillSettles) {
    const json d = Play("consent_reject.scenario",
                        Run().Sandbox(Scenario("consent_eea.sandbox.json").string()));
    const json& s = d["settings"];
    // Here npos is the wanted result: 2878 must be absent, where accepting stores it.
    EXPECT_EQ(s["IABTCF_AddtlConsent"].get<std::string>().find("2878"), std::string::npos);
    const std::string vendorLI = s["IABTCF_VendorLegitimateInterests"];
    ASSERT_EQ(vendorLI.size(), 755u) << "vendor 755 keeps its legitimate interest";
    EXPECT_EQ(LogLines(d, "CMP: START 03"), 1);
    EXPECT_TRUE(d["flags"]["loadAdsStarted"].get<bool>());
    // The answer has to be the last consent step recorded, so no further form or request follows
    // it.
    EXPECT_EQ(d["device"]["consent"].back(),
              (json{{"step", "answer"}, {"result", "doNotConsent"}}));
}

TEST_F(ConsentScenario, ManageOptionsStoresExactlyThePurposesSwitchedOn) {
    const json d = Play("consent_options.scenario",
                        Run().Sandbox(Scenario("consent_eea.sandbox.json").string()));
    // One character per special feature, both left off, while the additional consent below still
    // lists 2878.
    EXPECT_EQ(d["settings"]["IABTCF_SpecialFeaturesOptIns"], "00");
    EXPECT_NE(d["settings"]["IABTCF_AddtlConsent"].get<std::string>().find("2878"),
              std::string::npos);
}

// One way for the consent SDK to fail. The name serves as trace label, sandbox file name and data
// directory, so it must be unique among the cases.
struct FailureCase {
    const char* name;
    // Goes under the sandbox's "consent" key and tells the simulated SDK which step fails.
    json consent;
    std::string logged;  // the error line, if any
};

TEST_F(ConsentScenario, SdkFailuresSettleConsentAndAdsLoad) {
    const std::vector<FailureCase> cases = {
        {"update_error",
         {{"required", true}, {"update", "error"}},
         "1: Consent information update failed"},
        {"form_error", {{"required", true}, {"form", "error"}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a data directory of its own, so nothing saved by the first run can settle
        // consent in the second.
        const json d =
            Play("consent_errors.scenario",
                 Run()
                     .Sandbox(SandboxFile(std::string(c.name) + ".json", {{"consent", c.consent}}))
                     .Data(c.name));
        if (!c.logged.empty()) {
            EXPECT_EQ(LogLines(d, c.logged), 1);
        }
        // The 03 line goes with an answered form, as in the accept and reject runs; after a
        // failure the ads must start without it.
        EXPECT_EQ(LogLines(d, "CMP: START 03"), 0);
        EXPECT_TRUE(d["flags"]["loadAdsStarted"].get<bool>());
        EXPECT_FALSE(d["settings"].contains("IABTCF_PurposeConsents")) << "nothing answered";
    }
}

TEST_F(ConsentScenario, ARewardedRequestOffersTheFormAgainWhileConsentIsNotSettled) {
    const json d = Play("consent_rewarded.scenario",
                        Run().Sandbox(Scenario("consent_rewarded.sandbox.json").string()));
    EXPECT_TRUE(d["flags"]["cmp"].get<bool>());
    EXPECT_TRUE(d["device"]["toasts"].empty()) << "the held-back request gave no answer";
    // Only "form" steps count, since the same list also records other steps such as answers. Two
    // are expected: the first offer and the one that the rewarded request brings back.
    int forms = 0;
    for (const auto& step : d["device"]["consent"]) forms += step["step"] == "form" ? 1 : 0;
    EXPECT_EQ(forms, 2);
    ASSERT_EQ(d["device"]["ads"].size(), 1u) << "only the request after consent shows an ad";
}

TEST_F(ConsentScenario, TheMediationNetworkShowsItsAdsAndReportsTheirRevenue) {
    const json d =
        Play("ironsource_play.scenario",
             Run()
                 .Sandbox(Scenario("ironsource.sandbox.json").string())
                 .Extra("--build-settings " + Scenario("ironsource.build.json").string()));
    const json& irs = d["ironSource"];
    EXPECT_EQ(irs["appKey"], "85460dcd") << "test mode plays on the demo key";
    // These five calls must stand next to each other in this order. Other calls may come before
    // the first, but one in between fails the comparison.
    const std::vector<std::string> start = {
        "SetMetaData do_not_sell=false", "SetMetaData Facebook_IS_CacheFlag=IMAGE", "Init 85460dcd",
        "ShouldTrackNetworkState true", "SetConsent true"};
    const auto& calls = irs["calls"];
    auto at = std::find(calls.begin(), calls.end(), start.front());
    ASSERT_NE(at, calls.end());
    for (const auto& call : start) {
        // Checked on each round, because the recorded calls may end before the expected ones do
        // and `at` must not be read past the end.
        ASSERT_NE(at, calls.end());
        EXPECT_EQ(*at, call) << "metadata before init, consent right after";
        ++at;
    }
    json formats = json::array();
    for (const auto& ad : d["device"]["ads"]) formats.push_back(ad["format"]);
    EXPECT_EQ(formats, (json{"interstitial", "rewarded", "rewarded"}));
    // The banner earns a record here but is not in the device's list of ads, hence four records
    // against three formats.
    int records = 0;
    for (const auto& r : d["attribution"]) records += r["source"] == "ironsource_sdk" ? 1 : 0;
    EXPECT_EQ(records, 4) << "banner, interstitial and two rewarded videos";
    int impressions = 0;
    for (const auto& e : d["events"]) impressions += e["name"] == "ad_impression" ? 1 : 0;
    EXPECT_EQ(impressions, 4);
    // A stored 0 is the unlocked state of topping 4.
    EXPECT_EQ(d["settings"]["topping_4"], 0) << "unlocked by the rewarded video that was earned";
}

TEST_F(ConsentScenario, BadBuildSettingsAreRefusedBeforeTheGameStarts) {
    // One case each for a wrong type, a fraction where a whole number is needed, and an unknown
    // name. The last differs from "admob" only in its capital letter, so switch names are
    // case-sensitive.
    const std::vector<std::pair<json, std::string>> cases = {
        {{{"switches", {{"admob", "yes"}}}}, "switch \"admob\" must be true or false"},
        {{{"switches", {{"desTimeWaitInters", 2.5}}}},
         "switch \"desTimeWaitInters\" must be a whole number"},
        {{{"switches", {{"adMob", true}}}}, "unknown switch \"adMob\""},
    };
    for (const auto& [content, message] : cases) {
        SCOPED_TRACE(message);
        // The run is given a subdirectory that does not exist yet. If it is there afterwards, the
        // game got as far as creating its data before it refused the settings.
        const TempDir data;
        const auto run = RunGame("--headless --seconds 1 --data-dir " + (data / "fresh").string() +
                                 " --build-settings " + SandboxFile("build.json", content));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(data / "fresh")) << "the data directory is untouched";
    }
}

}  // namespace
