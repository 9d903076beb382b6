// App-open ads in headless runs of the real game binary: the daily limit across a day change,
// what holds an ad back on a return (a full-screen ad, the game sending the player out, a banner
// tap), a return during loading, failed loads and a failed show, and the build's switches.
// The loading pop-up's quick path (noAds among its causes) is in LoadingScenarioTest.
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
    // The run with the build's switches of tests/scenarios/`build`.
    json PlayBuild(const std::string& name, const std::string& build, Run run = Run().Seed(5)) {
        return ScenarioFixture::Play(name,
                                     run.Extra("--build-settings " + Scenario(build).string()));
    }
    static int ErrorLines(const json& d, const std::string& fragment) {
        int n = 0;
        for (const auto& line : d["log"])
            n += line["level"] == "error" &&
                 line["text"].get<std::string>().find(fragment) != std::string::npos;
        return n;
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
    const json final = PlayBuild("aoa_no_limit.scenario", "aoa_no_limit.build.json");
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

// The check does not test the held ad's age; only a load would replace it.
TEST_F(AppOpenScenario, AHeldAdFiveHoursOldIsStillShown) {
    const json final = Play("aoa_stale_ad.scenario");
    const json stale = Dump("stale");
    EXPECT_EQ(stale["ad"]["format"], "appOpen");
    EXPECT_EQ(EventCount(stale, "OPEN_APP_ADS"), 1);
    EXPECT_EQ(LogCount(final, "Displayed app open ad"), 1);
}

// The review the rating dialog asked for took the player out of the game: that return shows no
// app-open ad and clears the flag, so the next one shows one.
TEST_F(AppOpenScenario, ReturningFromTheReviewHoldsBackOneReturn) {
    const json final = Play("rate_normal_drink.scenario");
    EXPECT_TRUE(Dump("rated")["flags"]["outFromRate"].get<bool>());
    const json held = Dump("held");
    EXPECT_EQ(AppOpenShown(held), 0);
    EXPECT_FALSE(held["flags"]["outFromRate"].get<bool>()) << "the check cleared it";
    EXPECT_EQ(AppOpenShown(final), 1);
}

// The game on the mediation network too, whose banner sits at the bottom of the menu: a tap on
// it (the player goes to its landing page) holds back the next return's app-open ad only.
TEST_F(AppOpenScenario, ATapOnTheServicesBannerHoldsBackExactlyOneReturn) {
    const json final = PlayBuild("aoa_banner_tap.scenario", "aoa_banner_tap.build.json");
    const json held = Dump("held");
    EXPECT_EQ(LogLines(held, "IronSource: BannerAdClickedEvent"), 1);
    EXPECT_EQ(LogCount(held, "Banner Admob was clicked."), 0) << "not a placement's banner";
    EXPECT_EQ(AppOpenShown(held), 0);
    EXPECT_FALSE(held["flags"]["clickedBanner"].get<bool>()) << "the check cleared it";
    EXPECT_FALSE(held["settings"].contains("time_show_aoa"));
    EXPECT_EQ(AppOpenShown(final), 1) << "the next return shows one";
    EXPECT_EQ(final["settings"]["time_show_aoa"], 1);
}

// Shown on a return but failing to open: the day's count has already gone up, the ad is
// dropped, and a new one loads.
TEST_F(AppOpenScenario, AnAdThatFailsToOpenStillCountsAndIsReplaced) {
    const json final = Play("aoa_show_fails.scenario", "aoa_show_fails.sandbox.json");
    const json failed = Dump("failed");
    EXPECT_EQ(ErrorLines(failed, "Failed to present the ad (reason: "), 1);
    EXPECT_EQ(AppOpenShown(failed), 0);
    EXPECT_TRUE(failed["ad"].is_null());
    EXPECT_FALSE(failed["flags"]["isAOAShowing"].get<bool>());
    EXPECT_EQ(failed["settings"]["time_show_aoa"], 1);
    EXPECT_EQ(EventCount(failed, "OPEN_APP_ADS"), 1);
    EXPECT_TRUE(Contains(final["adsReady"]["Admob"], "appOpen")) << "a new one was loaded";
    EXPECT_EQ(LogCount(final, "Failed to load the ad."), 0);
}

}  // namespace
