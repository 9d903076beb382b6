// Banner placements in a headless run of the real game binary, from the loading screen to a
// drink.
#include <gtest/gtest.h>

#include <string>

#include "support/ScenarioFixture.h"

using nlohmann::json;

namespace {

constexpr const char* kAdaptiveTestUnit = "ca-app-pub-3940256099942544/9214589741";

using BannerScenario = teavora::test::ScenarioFixture;

TEST_F(BannerScenario, ScreensShowTheirPlacementsOnceLoadedAndOneAtATime) {
    const json final = Play("banner_placements.scenario", Run().Seed(2));
    auto dump = [&](const char* name) { return Dump(name); };

    // At the end of loading the menu banner was asked for before any placement had loaded.
    const json notYet = dump("notyet");
    EXPECT_TRUE(notYet["banner"].is_null());
    EXPECT_TRUE(notYet["device"]["banners"].empty());
    // Test mode: every placement loads the adaptive test unit, twice as it is built (loaded,
    // then hidden, which loads again).
    EXPECT_EQ(LogCount(notYet, std::string("Brisko Banner: Loading banner Admob name: ") +
                                   "146_BANNER_COLLAP_MENU, id:" + kAdaptiveTestUnit),
              2);
    EXPECT_EQ(LogCount(notYet, "Brisko Banner: Loading banner Admob name: "), 12);

    const json menu = dump("menu");
    EXPECT_EQ(menu["banner"]["placement"], "146_BANNER_COLLAP_MENU");
    EXPECT_EQ(menu["banner"]["state"], "shown");
    EXPECT_EQ(menu["banner"]["collapsible"], "bottom");
    EXPECT_EQ(menu["banner"]["unit"], kAdaptiveTestUnit);
    ASSERT_EQ(menu["device"]["banners"].size(), 1u);
    EXPECT_EQ(menu["device"]["banners"][0]["position"], "bottom");
    EXPECT_GE(LogCount(menu, "Brisko Banner: Banner Admob recorded an impression."), 1);
    EXPECT_GE(LogCount(menu, "Brisko Banner: Banner Admob paid 1000 USD."), 1);

    const json select = dump("select");
    EXPECT_EQ(select["banner"]["placement"], "146_BANNER_COLLAP_SELECT");
    EXPECT_EQ(LogCount(select, "Loading banner Admob name: 146_BANNER_COLLAP_MENU"), 3)
        << "the hidden menu banner reloads";

    // Back on the menu before its banner reloaded: the carousel's stays.
    EXPECT_EQ(dump("back")["banner"]["placement"], "146_BANNER_COLLAP_SELECT");

    // The carousel again: its banner is current and shows again without a reload.
    const json again = dump("again");
    EXPECT_EQ(again["banner"]["placement"], "146_BANNER_COLLAP_SELECT");
    EXPECT_EQ(LogCount(again, "Loading banner Admob name: 146_BANNER_COLLAP_SELECT"), 2);

    EXPECT_EQ(final["banner"]["placement"], "146_BANNER_PLAY");
    EXPECT_TRUE(final["banner"]["collapsible"].is_null()) << "the drink's banner is not";
    EXPECT_EQ(final["modeName"], "Mode_Normal");
}

// The carousel's collapsible placement opens expanded; the player collapses it to its anchored
// size, then taps it: a click of the placement's banner, which the app-open rules do not read, so
// the return from its landing page shows an app-open ad.
TEST_F(BannerScenario, CollapsiblePlacementOpensExpandedCollapsesAndCountsATap) {
    const json final = Play("banner_collapse_tap.scenario", Run().Seed(2));
    const json expanded = Dump("expanded");
    EXPECT_EQ(expanded["banner"]["placement"], "146_BANNER_COLLAP_SELECT");
    EXPECT_EQ(expanded["banner"]["state"], "shown");
    EXPECT_EQ(expanded["banner"]["expanded"], true);

    const json collapsed = Dump("collapsed");
    EXPECT_EQ(collapsed["banner"]["placement"], "146_BANNER_COLLAP_SELECT");
    EXPECT_EQ(collapsed["banner"]["state"], "shown");
    EXPECT_EQ(collapsed["banner"]["expanded"], false);
    EXPECT_EQ(LogCount(collapsed, "Banner Admob was clicked."), 0) << "collapsing is no click";

    EXPECT_EQ(final["banner"]["expanded"], false);
    EXPECT_EQ(LogCount(final, "Brisko Banner: Banner Admob was clicked."), 1);
    EXPECT_EQ(LogCount(final, "Brisko Banner: Banner Admob full screen content opened."), 1);
    EXPECT_EQ(LogCount(final, "Brisko Banner: Banner Admob full screen content closed."), 1);
    EXPECT_EQ(final["flags"]["IsAdClicked"], true);
    EXPECT_EQ(final["flags"]["clickedBanner"], false) << "the ad service's own banner's flag";
    EXPECT_EQ(Dump("returned")["ad"]["format"], "appOpen");
}

// Out of test mode a remote value "network,unit" under a placement's name moves it: "1,U" (white
// space around the number accepted) to Admob unit U, "2,U" to Applovin, for which no unit is
// made; the placements without a value keep the scene's units.
TEST_F(BannerScenario, RemoteValuesMovePlacementsToAnotherUnitOrNetwork) {
    using teavora::test::Scenario;
    const json final =
        Play("banner_remote.scenario",
             Run()
                 .Seed(2)
                 .Sandbox(Scenario("banner_remote.sandbox.json").string())
                 .Extra("--build-settings " + Scenario("banner_remote.build.json").string()));
    const json loaded = Dump("loaded");
    EXPECT_FALSE(loaded["flags"]["isTestMode"].get<bool>());
    EXPECT_EQ(LogCount(loaded, "Loading banner Admob name: 146_BANNER_COLLAP_MENU"), 0);
    EXPECT_EQ(LogCount(loaded,
                       "Loading banner Admob name: 146_BANNER_COLLAP_SELECT, "
                       "id:ca-app-pub-2222222222222222/3000000001"),
              2);
    EXPECT_EQ(LogCount(loaded, "Loading banner Admob name: "), 10) << "five units, two loads each";
    EXPECT_EQ(LogCount(loaded, kAdaptiveTestUnit), 0) << "no test unit out of test mode";

    const json select = Dump("select");
    EXPECT_EQ(select["banner"]["placement"], "146_BANNER_COLLAP_SELECT");
    EXPECT_EQ(select["banner"]["unit"], "ca-app-pub-2222222222222222/3000000001");
    // Back on the menu, whose placement has no unit: the carousel's banner stays.
    EXPECT_EQ(final["banner"]["placement"], "146_BANNER_COLLAP_SELECT");
    EXPECT_TRUE(Contains(final["shown"], "menuCanvas"));
}

}  // namespace
