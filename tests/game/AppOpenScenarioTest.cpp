// App-open ads in headless runs of the real game binary: the daily limit across a day change,
// what holds an ad back on a return, a return during loading, and a run of failed loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/ScenarioFixture.h"

using nlohmann::json;
using teavora::test::Scenario;

namespace {

class AppOpenScenario : public teavora::test::ScenarioFixture {
  protected:
    json Play(const std::string& name, const std::string& sandbox = "") {
        return ScenarioFixture::Play(
            name, Run().Sandbox(sandbox.empty() ? "" : Scenario(sandbox).string()).Seed(5));
    }
    static int AppOpenShown(const json& d) {
        int n = 0;
        for (const auto& ad : d["device"]["ads"]) n += ad["format"] == "appOpen";
        return n;
    }
};

TEST_F(AppOpenScenario, FiveADayThenTheNextDayCountsAgain) {
    const json final = Play("aoa_daily_limit.scenario");
    const json first = Dump("first");
    EXPECT_EQ(first["ad"], (json{{"network", "Admob"}, {"format", "appOpen"}}));
    EXPECT_TRUE(first["flags"]["isAOAShowing"].get<bool>());
    EXPECT_EQ(LogCount(first, "Displayed app open ad"), 1);

    EXPECT_EQ(AppOpenShown(final), 6) << "five the first day, one the next";
    EXPECT_EQ(EventCount(final, "OPEN_APP_ADS"), 6);
    EXPECT_EQ(LogCount(final, "Closed app open ad"), 6);
    // Every shown ad was paid for, to attribution and analytics alike.
    EXPECT_EQ(LogCount(final, "App open ad paid 1000 USD."), 6);
    EXPECT_EQ(EventCount(final, "ad_impression"), AppOpenShown(final));
    EXPECT_EQ(Dump("nextday")["settings"]["lastday_aoa"], "23/12/26");
    EXPECT_FALSE(final["flags"]["isAOAShowing"].get<bool>());
}

TEST_F(AppOpenScenario, AJustClosedInterstitialAndTheNetworkSettingsEachHoldBackOneReturn) {
    const json final = Play("aoa_returns.scenario");
    EXPECT_EQ(Dump("inters")["ad"]["format"], "interstitial");
    EXPECT_EQ(AppOpenShown(Dump("after_inters")), 1) << "a few seconds later the return shows one";
    const json settings = Dump("after_settings");
    EXPECT_EQ(AppOpenShown(settings), 1);
    EXPECT_FALSE(settings["flags"]["outFromRate"].get<bool>()) << "the check cleared the flag";
    EXPECT_EQ(settings["device"]["intents"].size(), 1u);
    EXPECT_EQ(AppOpenShown(final), 2);
}

TEST_F(AppOpenScenario, AReturnWhileLoadingStartsNoCheck) {
    const json final = Play("aoa_resume_while_loading.scenario");
    EXPECT_EQ(AppOpenShown(final), 0);
    EXPECT_FALSE(final["settings"].contains("time_show_aoa"));
    const json& ready = final["adsReady"]["Admob"];
    EXPECT_NE(std::find(ready.begin(), ready.end(), "appOpen"), ready.end())
        << "the app-open ad is held, unused: " << ready;
}

TEST_F(AppOpenScenario, SixFailedLoadsInARowAndNoMoreRequests) {
    const json final = Play("aoa_failed_loads.scenario", "aoa_failed_loads.sandbox.json");
    EXPECT_EQ(LogCount(final, "Failed to load the ad. (reason: "), 6);
    EXPECT_EQ(final["flags"]["limitTimeLoadAoA"], 0);
    EXPECT_EQ(AppOpenShown(final), 0);
    EXPECT_FALSE(final["settings"].contains("time_show_aoa"));
    EXPECT_EQ(EventCount(final, "OPEN_APP_ADS"), 0) << "load failures report nothing";
}

// The build's switches set the scene's value: with no daily limit every return shows an ad,
// the day is never written and the count still goes up.
TEST_F(AppOpenScenario, WithoutADailyLimitEveryReturnShowsAndTheDayIsNotWritten) {
    const json final = ScenarioFixture::Play(
        "aoa_no_limit.scenario",
        Run().Seed(5).Extra("--build-settings " + Scenario("aoa_no_limit.build.json").string()));
    EXPECT_EQ(final["flags"]["limitTimeShowAOA"], 0);
    EXPECT_EQ(AppOpenShown(final), 6);
    EXPECT_EQ(EventCount(final, "OPEN_APP_ADS"), 6);
    EXPECT_EQ(final["settings"]["time_show_aoa"], 6);
    EXPECT_FALSE(final["settings"].contains("lastday_aoa"));
}

// The build wants an app-open ad at launch: one that loads about 2 s into the timed path takes
// over at once (bar full, "100%") and loading completes a second later; with none the pop-up
// waits its full five seconds and leaves its text alone.
TEST_F(AppOpenScenario, LoadingHandsOverToAnAppOpenAdOrWaitsItsFullTime) {
    const std::string firstOpen =
        "--build-settings " + Scenario("aoa_first_open.build.json").string();
    ScenarioFixture::Play(
        "loading_handover.scenario",
        Run().Seed(5).Sandbox(Scenario("aoa_slow_load.sandbox.json").string()).Extra(firstOpen));
    const json during = Dump("during");
    EXPECT_TRUE(during["loading"]["isLoading"].get<bool>());
    EXPECT_LT(during["loading"]["bar"].get<double>(), 0.5);
    const json handover = Dump("handover");
    EXPECT_EQ(handover["ad"]["format"], "appOpen");
    EXPECT_EQ(handover["loading"]["bar"], 1.0);
    EXPECT_EQ(handover["loading"]["percent"], "100%");
    EXPECT_TRUE(Contains(handover["shown"], "loadingCanvas")) << "still up under the ad";
    const json done = Dump("done");
    EXPECT_NEAR(done["time"].get<double>() - handover["time"].get<double>(), 1.0, 0.05);
    EXPECT_FALSE(done["flags"]["isLoadingGame"].get<bool>());

    const json timed = ScenarioFixture::Play(
        "loading_timed.scenario", Run()
                                      .Seed(5)
                                      .Data("timed")
                                      .Sandbox(Scenario("aoa_no_fill.sandbox.json").string())
                                      .Extra(firstOpen));
    const json end = Dump("done");
    EXPECT_NEAR(end["time"].get<double>(), 5.0, 0.1);
    EXPECT_EQ(end["loading"]["bar"], 1.0);
    EXPECT_NE(end["loading"]["percent"], "100%");
    EXPECT_TRUE(end["ad"].is_null());
    EXPECT_EQ(AppOpenShown(timed), 0);
}

}  // namespace
