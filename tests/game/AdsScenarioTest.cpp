// The ad service in a headless run of the real game binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/RunGame.h"
#include "support/TempDir.h"

using teavora::test::ReadJson;
using teavora::test::RunGame;
using teavora::test::Scenario;
using teavora::test::TempDir;

namespace {

int LogCount(const nlohmann::json& dump, const std::string& fragment) {
    int n = 0;
    for (const auto& line : dump["log"]) {
        if (line["text"].get<std::string>().find(fragment) != std::string::npos) ++n;
    }
    return n;
}

TEST(HeadlessRun, AdsLoadOnceRemoteConfigurationIsApplied) {
    TempDir dir;
    const auto run =
        RunGame("--headless --script " + Scenario("ads_loaded.scenario").string() + " --sandbox " +
                Scenario("ads_loaded.sandbox.json").string() + " --data-dir " +
                dir.path().string() + " --dump " + (dir / "d.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto dump = ReadJson(dir / "d.json");
    EXPECT_TRUE(dump["flags"]["fetchedComplete"].get<bool>());
    EXPECT_TRUE(dump["flags"]["loadAdsStarted"].get<bool>());
    EXPECT_EQ(dump["flags"]["desTimeWaitInters"], 20) << "the remote interval is in effect";
    EXPECT_TRUE(dump["flags"]["waitForInters"].get<bool>()) << "the first pacing wait still runs";
    const auto& ready = dump["adsReady"]["Admob"];
    EXPECT_NE(std::find(ready.begin(), ready.end(), "interstitial"), ready.end()) << ready;
    EXPECT_NE(std::find(ready.begin(), ready.end(), "rewarded"), ready.end()) << ready;
    EXPECT_TRUE(dump["ad"].is_null());
    EXPECT_EQ(LogCount(dump, "Adapter: Admob is initialized."), 1);
    EXPECT_EQ(LogCount(dump, "Interstitial ad loaded with response"), 1);
    EXPECT_EQ(LogCount(dump, "Rewarded ad loaded with response"), 1);
}

}  // namespace
