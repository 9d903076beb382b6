// App-open ads in the real game, where the scene's values on the ad service matter and the
// timing is read frame by frame: the hand-over from the loading pop-up, and noAds. The rest runs
// through the binary (AppOpenScenarioTest).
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

// What the binary cannot reach: with noAds no app-open ad is ever loaded, so the gate itself is
// shown on one held before noAds was switched on, and on a hand-over started by hand.
TEST_F(AppOpenAdsTest, WithNoAdsNeitherAHeldAdNorTheHandOverShowsOne) {
    Launch();
    ToMenu();
    Seconds(1);
    ASSERT_TRUE(ads().aoaAdAdmob);
    ads().noAds = true;
    Return();
    EXPECT_FALSE(AppOpenOnScreen());
    EXPECT_EQ(Shown(), 0);

    Launch(json::object(), [](AdsUtilities& a) { a.noAds = true; });
    Frames(1);
    popup().showAOA();
    EXPECT_FALSE(LogHas("error", "showAOA")) << "no check was started";
    EXPECT_FALSE(ads().isLoadingGame);
    Seconds(1.1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Shown(), 0);
}

}  // namespace
