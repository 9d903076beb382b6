// The loading screen and its pop-up in the real game: the quick and the timed path, the switch
// to the menu with its banner rule, and the first-launch language offer.
#include <string>

#include "Scripts/Services/BannerPlacement.h"
#include "Scripts/Services/FirebaseManager.h"
#include "Scripts/UI/LoadingBar.h"
#include "support/StartupFixture.h"

using nlohmann::json;

namespace {

class LoadingTest : public teavora::test::StartupFixture {
  protected:
    // Looked up on each call, because a test may launch more than once and a stored reference
    // would point into the earlier game.
    LoadingBar& screen() {
        return *app->context().Named("loadingCanvas")->GetComponent<LoadingBar>();
    }
    bool Shown(const char* name) { return game->IsShown(name).value(); }
    json Loading() { return Dump()["loading"]; }
};

TEST_F(LoadingTest, TheSceneOpensOnTheLoadingScreenWithTheMenuHidden) {
    Launch();
    Frames(1);
    EXPECT_EQ(ads().loading, &popup()) << "the ad service found the pop-up before its first frame";
    EXPECT_TRUE(Shown("loadingCanvas"));
    EXPECT_TRUE(Shown("loadingPopup"));
    EXPECT_FALSE(Shown("menuCanvas"));
    EXPECT_FALSE(Shown("gamePlayCanvas"));
    EXPECT_TRUE(popup().isLoading);
    EXPECT_TRUE(ads().isLoadingGame);
}

struct QuickPathCase {
    const char* name;
    json sandbox;
    bool noAds;
    bool showAOAFirstOpen;
};

TEST_F(LoadingTest, QuickPathFillsTheBarAtOnceAndCompletesOneSecondLater) {
    const QuickPathCase cases[] = {
        {"app-open ads not wanted at launch", json::object(), false, false},
        {"no internet", {{"network", {{"reachable", false}}}}, false, true},
        {"noAds, with a network", json::object(), true, true},
    };
    for (const auto& c : cases) {
        Launch(c.sandbox, [&c](AdsUtilities& a) {
            a.noAds = c.noAds;
            a.showAOAFirstOpen = c.showAOAFirstOpen;
        });
        Frames(1);
        EXPECT_EQ(Loading()["bar"], 1.0) << c.name;
        EXPECT_EQ(Loading()["percent"], "100%") << c.name;
        EXPECT_EQ(Loading()["text"], "Loading...100%") << c.name;
        // With the first frame this stays just under one second, and the 0.1 below carries it
        // past; the two checks pin completion to that gap.
        Seconds(0.95);
        EXPECT_TRUE(Shown("loadingCanvas")) << c.name;
        EXPECT_EQ(completions, 0) << c.name;
        Seconds(0.1);
        EXPECT_EQ(completions, 1) << c.name;
        EXPECT_FALSE(Shown("loadingCanvas")) << c.name;
        EXPECT_TRUE(Shown("menuCanvas")) << c.name;
        EXPECT_FALSE(popup().isLoading) << c.name;
        EXPECT_FALSE(ads().firstOpen) << c.name;
        EXPECT_FALSE(ads().isLoadingGame) << c.name;
        // Longer than the roughly five seconds of the timed path, so a timer left running there
        // would show up as a second completion.
        Seconds(6);
        EXPECT_EQ(completions, 1) << c.name << ": once per launch";
    }
}

TEST_F(LoadingTest, TimedPathWithoutAnAppOpenAdWaitsItsFullTimeWithoutTheFullText) {
    // With fill off, no app-open ad arrives, so the wait can end only by running out.
    Launch({{"ads", {{"Admob", {{"appOpen", {{"fill", false}}}}}}}},
           [](AdsUtilities& a) { a.showAOAFirstOpen = true; });
    // 2.5 s at 0.05 s a step is 50 steps of one hundredth, hence a bar near 0.5; the tolerance
    // allows for frame timing.
    Seconds(2.5);
    const double bar = Loading()["bar"];
    EXPECT_NEAR(bar, 0.5, 0.03) << "one hundredth every 0.05 s";
    const std::string text = Loading()["text"];
    ASSERT_TRUE(text.starts_with("Loading...")) << text;
    // "Loading..." is ten characters long, so the number starts at index 10, and stoi stops at the
    // percent sign.
    EXPECT_NEAR(std::stoi(text.substr(10)), 50, 5) << text;
    EXPECT_TRUE(text.ends_with("%")) << text;
    // This makes 4.8 s in all, about 96 steps, so the bar is not yet full; the 0.5 s further down
    // takes it past 100 steps.
    Seconds(2.3);
    EXPECT_TRUE(popup().isLoading);
    EXPECT_LE(std::stoi(Loading()["text"].get<std::string>().substr(10)), 99)
        << "below a full bar the text never reads 100";
    Seconds(0.5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Loading()["bar"], 1.0);
    EXPECT_EQ(Loading()["percent"], "") << "the timed path leaves the pop-up's text alone";
    EXPECT_TRUE(Shown("menuCanvas"));
    EXPECT_FALSE(ads().isLoadingGame);
    EXPECT_FALSE(ads().firstOpen);
}

TEST_F(LoadingTest, TheMenuBannerAtLaunchFollowsRemoteConfiguration) {
    // Remote configuration asks for it (its default): the menu banner is requested.
    Launch();
    ToMenu();
    EXPECT_EQ(screen().requestedBanner(), BannerPlacement::kMenu);

    // It does not: none at launch, but the flag is set for any later return to the menu.
    Launch({{"remoteConfig", {{"values", {{"BANNER_HOME_146", "false"}}}}}});
    // Long enough for the remote value to arrive, short enough to stay within the one-second load,
    // so the flag is read before the switch to the menu sets it.
    Seconds(0.8);
    ASSERT_FALSE(FirebaseManager::bannerHome);
    ToMenu();
    EXPECT_EQ(screen().requestedBanner(), "");
    EXPECT_TRUE(FirebaseManager::bannerHome);
    // Running the end of loading again finds the flag now set, so this time the banner is
    // requested.
    screen().OnLoadDone();
    EXPECT_EQ(screen().requestedBanner(), BannerPlacement::kMenu);
}

TEST_F(LoadingTest, OnlyTheFirstLaunchOffersTheLanguageScreen) {
    Launch();
    Seconds(1.1);
    EXPECT_TRUE(Shown("menuCanvas"));
    EXPECT_TRUE(Shown("language")) << "over the menu";
    EXPECT_EQ(app->store().GetInt("first_language", -1), 0);

    // The store survives the relaunch, so first_language is already 0 and the offer is not
    // repeated.
    Launch();
    Seconds(1.1);
    EXPECT_TRUE(Shown("menuCanvas"));
    EXPECT_FALSE(Shown("language"));
}

}  // namespace
