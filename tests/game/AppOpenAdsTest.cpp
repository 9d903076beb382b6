// App-open ads in the real game, where the scene's values on the ad service matter: the
// hand-over from the loading pop-up, no daily limit, a banner tap, noAds.
#include <string>

#include "support/StartupFixture.h"

using nlohmann::json;

namespace {

class AppOpenAdsTest : public teavora::test::StartupFixture {
  protected:
    bool AppOpenOnScreen() {
        const auto ad = app->adStage().onScreen();
        return ad && ad->format == "appOpen";
    }
    // A return to the game, and time for its check.
    void Return() {
        game->Pause();
        game->Resume();
        Seconds(0.6);
    }
    int Shown() { return EventCount("OPEN_APP_ADS"); }
};

TEST_F(AppOpenAdsTest, AnAdArrivingDuringTheTimedPathTakesOverAtOnceAndLoadingEndsASecondLater) {
    // Remote configuration is applied at about 0.4 s; the ad then takes 1.6 s to load.
    Launch({{"ads", {{"Admob", {{"appOpen", {{"loadSeconds", 1.6}}}}}}}},
           [](AdsUtilities& a) { a.showAOAFirstOpen = true; });
    Seconds(1.9);
    ASSERT_TRUE(popup().isLoading);
    EXPECT_LT(Dump()["loading"]["bar"].get<double>(), 0.5);
    int frames = 0;
    while (!AppOpenOnScreen() && frames++ < 30) Frames(1);
    const double handOver = app->scene().time().time;
    EXPECT_NEAR(handOver, 2.0, 0.1) << "shown without the return's half-second wait";
    EXPECT_FALSE(popup().isLoading);
    EXPECT_FALSE(ads().isLoadingGame);
    EXPECT_FALSE(ads().firstOpen);
    EXPECT_EQ(Dump()["loading"]["bar"], 1.0);
    EXPECT_EQ(Dump()["loading"]["percent"], "100%");
    EXPECT_TRUE(LogHas("error", "showAOA"));
    EXPECT_EQ(Shown(), 1);

    Seconds(0.9);
    EXPECT_EQ(completions, 0);
    Seconds(0.2);
    EXPECT_EQ(completions, 1) << "one second after the hand-over";
    EXPECT_TRUE(game->IsShown("menuCanvas").value()) << "under the app-open ad";
    Seconds(5);
    EXPECT_EQ(completions, 1) << "the timed path never completes";
}

TEST_F(AppOpenAdsTest, WithNoAdsTheHandOverShowsNothing) {
    Launch(json::object(), [](AdsUtilities& a) {
        a.noAds = true;
        a.AOAAdmob = true;
    });
    ToMenu();
    // The loaders skip app-open ads with noAds; one held anyway still never shows.
    EXPECT_FALSE(ads().aoaAdAdmob);
    Return();
    EXPECT_EQ(Shown(), 0);
}

TEST_F(AppOpenAdsTest, WithoutADailyLimitEveryReturnShowsAndTheDayIsNotWritten) {
    Launch(json::object(), [](AdsUtilities& a) { a.limitTimeShowAOA = 0; });
    ToMenu();
    Seconds(1);
    for (int i = 1; i <= 7; ++i) {
        Return();
        ASSERT_TRUE(AppOpenOnScreen()) << "return " << i;
        app->adStage().Close();
        Seconds(1.5);  // closed, the next one loads
    }
    EXPECT_EQ(Shown(), 7);
    EXPECT_EQ(app->store().GetInt(AdsUtilities::kKeyTimeShowAOA), 7);
    EXPECT_FALSE(app->store().HasKey(AdsUtilities::kKeyLastDayAOA));
}

TEST_F(AppOpenAdsTest, ABannerTapHoldsBackExactlyOneReturn) {
    Launch(json::object(), [](AdsUtilities&) {});
    ToMenu();
    Seconds(1);
    ads().clickedBanner = true;
    Return();
    EXPECT_FALSE(AppOpenOnScreen());
    EXPECT_FALSE(ads().clickedBanner);
    Return();
    EXPECT_TRUE(AppOpenOnScreen());
}

TEST_F(AppOpenAdsTest, AnAdThatFailsToOpenStillCountsAndIsReplaced) {
    Launch({{"ads", {{"Admob", {{"appOpen", {{"showFails", true}}}}}}}}, [](AdsUtilities&) {});
    ToMenu();
    Seconds(1);
    Return();
    EXPECT_FALSE(AppOpenOnScreen());
    EXPECT_EQ(app->store().GetInt(AdsUtilities::kKeyTimeShowAOA), 1);
    EXPECT_TRUE(LogHas("error", "Failed to present the ad (reason: "));
    EXPECT_FALSE(ads().isAOAShowing);
    Seconds(1.5);
    EXPECT_TRUE(ads().aoaAdAdmob) << "a new one was loaded";
}

}  // namespace
