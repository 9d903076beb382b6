// The ad service in a headless run of the real game binary.
#include <gtest/gtest.h>

#include <string>

#include "support/ScenarioFixture.h"

using nlohmann::json;
using teavora::test::Scenario;

namespace {

using AdsScenario = teavora::test::ScenarioFixture;

// Plays a scenario script with its own sandbox settings and checks the JSON dump of the finished
// run: the flags, the ads ready for Admob, the ad on screen and the log counts.
TEST_F(AdsScenario, AdsLoadOnceRemoteConfigurationIsApplied) {
    const json dump =
        Play("ads_loaded.scenario", Run().Sandbox(Scenario("ads_loaded.sandbox.json").string()));
    EXPECT_TRUE(dump["flags"]["fetchedComplete"].get<bool>());
    EXPECT_TRUE(dump["flags"]["loadAdsStarted"].get<bool>());
    EXPECT_EQ(dump["flags"]["desTimeWaitInters"], 20) << "the remote interval is in effect";
    EXPECT_TRUE(dump["flags"]["waitForInters"].get<bool>()) << "the first pacing wait still runs";
    const auto& ready = dump["adsReady"]["Admob"];
    EXPECT_TRUE(Contains(ready, "interstitial")) << ready;
    EXPECT_TRUE(Contains(ready, "rewarded")) << ready;
    EXPECT_TRUE(dump["ad"].is_null());
    // A count of exactly one shows that the adapter started once and that neither format was
    // loaded a second time during the run.
    EXPECT_EQ(LogCount(dump, "Adapter: Admob is initialized."), 1);
    EXPECT_EQ(LogCount(dump, "Interstitial ad loaded with response"), 1);
    EXPECT_EQ(LogCount(dump, "Rewarded ad loaded with response"), 1);
}

}  // namespace
