// The start of the game in headless runs of the real game binary: the loading screen and its
// pop-up, the menu with its banner rule, the first launch's language screen, and the pop-up's
// quick path for each of its causes.
#include <gtest/gtest.h>

#include <string>

#include "support/ScenarioFixture.h"

using nlohmann::json;
using teavora::test::Scenario;

namespace {

constexpr const char* kMenuBanner = "146_BANNER_COLLAP_MENU";

class LoadingScenario : public teavora::test::ScenarioFixture {
  protected:
    // `sandbox` and `build` name files of tests/scenarios (empty: none).
    json Play(const std::string& name, const std::string& sandbox, const std::string& build,
              Run run = Run()) {
        if (!sandbox.empty()) run.Sandbox(Scenario(sandbox).string());
        if (!build.empty()) run.Extra("--build-settings " + Scenario(build).string());
        return ScenarioFixture::Play(name, run);
    }
    static int AppOpenShown(const json& d) {
        int n = 0;
        for (const auto& ad : d["device"]["ads"]) n += ad["format"] == "appOpen";
        return n;
    }
};

// Launched twice on the same data: each start shows the loading screen with the menu hidden,
// then the menu with loading's flags cleared; only the first offers the language screen.
TEST_F(LoadingScenario, DefaultStartOpensOnLoadingThenTheMenuAndOffersLanguagesOnce) {
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first launch" : "second launch");
        Play("startup.scenario", "", "");
        const json open = Dump("open");
        EXPECT_TRUE(Contains(open["shown"], "loadingCanvas"));
        EXPECT_TRUE(Contains(open["shown"], "loadingPopup"));
        EXPECT_FALSE(Contains(open["shown"], "menuCanvas"));
        EXPECT_TRUE(open["loading"]["isLoading"].get<bool>());
        EXPECT_TRUE(open["flags"]["isLoadingGame"].get<bool>());
        EXPECT_EQ(open["flags"]["firstOpen"], first);

        const json loaded = Dump("loaded");
        EXPECT_TRUE(Contains(loaded["shown"], "menuCanvas"));
        EXPECT_FALSE(Contains(loaded["shown"], "loadingPopup"));
        EXPECT_FALSE(loaded["loading"]["isLoading"].get<bool>());
        EXPECT_FALSE(loaded["flags"]["isLoadingGame"].get<bool>());
        EXPECT_FALSE(loaded["flags"]["firstOpen"].get<bool>());
        EXPECT_EQ(Contains(loaded["shown"], "language"), first);
        EXPECT_EQ(loaded["settings"]["first_language"], 0);
        EXPECT_TRUE(loaded["flags"]["bannerHome"].get<bool>());
    }
}

struct QuickCase {
    const char* name;
    const char* sandbox;
    const char* build;
    int appOpenOnReturn;  // app-open ads the return after loading shows
};

// The bar jumps to full with "100%" in the first frame and loading is done a second later,
// whether app-open ads are not wanted at launch, or wanted but the network is down or the build
// has no ads; with no ads not even the return after it shows one.
TEST_F(LoadingScenario, QuickPathFillsTheBarAtOnceAndIsDoneASecondLater) {
    const QuickCase cases[] = {
        {"app-open ads not wanted at launch", "", "", 1},
        {"no internet", "loading_no_internet.sandbox.json", "aoa_first_open.build.json", 0},
        {"noAds, with a network", "", "aoa_no_ads.build.json", 0},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const json final = Play("loading_quick.scenario", c.sandbox, c.build,
                                Run().Data("quick" + std::to_string(run++)));
        const json start = Dump("start");
        EXPECT_EQ(start["loading"]["bar"], 1.0);
        EXPECT_EQ(start["loading"]["percent"], "100%");
        EXPECT_EQ(start["loading"]["text"], "Loading...100%");
        const json done = Dump("done");
        EXPECT_NEAR(done["time"].get<double>(), 1.0, 0.05);
        EXPECT_FALSE(done["flags"]["isLoadingGame"].get<bool>());
        EXPECT_FALSE(done["flags"]["firstOpen"].get<bool>());
        EXPECT_EQ(AppOpenShown(final), c.appOpenOnReturn);
    }
    // No ads (the last run): no app-open ad was even asked for, and no hand-over or check ran.
    const json noAds = Dump("final");
    EXPECT_TRUE(noAds["flags"]["noAds"].get<bool>());
    EXPECT_TRUE(noAds["flags"]["showAOAFirstOpen"].get<bool>());
    EXPECT_FALSE(Contains(noAds["adsReady"]["Admob"], "appOpen")) << noAds["adsReady"];
    EXPECT_EQ(LogLines(noAds, "showAOA"), 0);
    EXPECT_FALSE(noAds["settings"].contains("time_show_aoa"));
    EXPECT_EQ(EventCount(noAds, "OPEN_APP_ADS"), 0);
}

// Waiting its full time for an app-open ad that never comes, loading ends after the
// placements have loaded: the menu banner shows at once when remote configuration asks for it;
// when it does not, none shows and the flag is set for later. (Second launches: the first one's
// language screen would ask for its own banner.)
TEST_F(LoadingScenario, TheMenuBannerAtLaunchFollowsRemoteConfiguration) {
    for (const char* data : {"home", "none"}) Play("startup.scenario", "", "", Run().Data(data));
    Play("loading_timed.scenario", "aoa_no_fill.sandbox.json", "aoa_first_open.build.json",
         Run().Data("home"));
    const json home = Dump("done");
    EXPECT_EQ(home["banner"]["placement"], kMenuBanner);
    EXPECT_EQ(home["banner"]["state"], "shown");

    Play("loading_timed.scenario", "loading_no_menu_banner.sandbox.json",
         "aoa_first_open.build.json", Run().Data("none"));
    const json none = Dump("done");
    EXPECT_NEAR(none["time"].get<double>(), 5.0, 0.1);
    EXPECT_TRUE(none["banner"].is_null());
    EXPECT_TRUE(none["device"]["banners"].empty());
    EXPECT_TRUE(none["flags"]["bannerHome"].get<bool>()) << "set for any later switch to the menu";
}

// The same start twice, with an app-open ad handed over during loading and the placements
// loading under it, gives the same dump.
TEST_F(LoadingScenario, TheSameStartTwiceGivesTheSameDump) {
    json dumps[2];
    for (int i : {0, 1}) {
        Play("loading_handover.scenario", "aoa_slow_load.sandbox.json", "aoa_first_open.build.json",
             Run().Seed(5).Data("run" + std::to_string(i)));
        dumps[i] = Dump("done");
    }
    EXPECT_EQ(AppOpenShown(dumps[0]), 1);
    EXPECT_EQ(dumps[0], dumps[1]);
}

}  // namespace
