// The IronSource side of the ad service on the real game: the key it starts with, which handlers
// each switch subscribes, offline load failures and their retries, the order of the interstitial
// close, rewarded answers, and the pause state.
#include <functional>
#include <string>
#include <vector>

#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/FirebaseManager.h"
#include "platform/ads/SimulatedIronSource.h"
#include "support/GameFixture.h"

namespace teavora::test {
namespace {

using nlohmann::json;

// Runs the ad service against the simulated IronSource network, which records the calls made to
// it. Begin makes a new game each time, so a test can call it in a loop and every case starts with
// fresh counts and handlers.
class IronSourceTest : public GameFixture {
  protected:
    // Initialising and loading take 0.4 s together, well inside the second that Begin lets pass,
    // so an ad is ready when Begin returns online.
    static constexpr double kQuickSeconds = 0.2;

    // Starts the game on the IronSource network alone; `configure` sets the service's values
    // before its Start initialises the network; loading starts as applied remote configuration
    // does.
    void Begin(const std::function<void(AdsUtilities&)>& configure = {}, bool online = true) {
        const json quick = {{"initSeconds", kQuickSeconds}, {"loadSeconds", kQuickSeconds}};
        // The remote fetch is made to fail so that no fetched values replace the switches set
        // below. Begin marks the fetch as complete by hand later.
        Start({{"ads", {{"IronSource", quick}}}, {"remoteConfig", {{"fetch", "failure"}}}});
        AdsUtilities& a = ads();
        a.admob = a.bannerAdmob = a.intersAdmob = a.rewardAdmob = a.AOAAdmob = false;
        a.ironsource = a.bannerIrs = a.intersIrs = a.rewardIrs = true;
        a.desTimeWaitInters = 0;
        // Runs after the defaults, so a test can override any of them, and before the first frame,
        // in which the service's Start reads them.
        if (configure) configure(a);
        // Set before the first frame too, so an offline test is offline from the first load on.
        app->network().Set(online);
        Frames(1);
        FirebaseManager::fetchedComplete = true;
        a.InitLoadAds();
        Seconds(1);
    }
    AdsUtilities& ads() { return *AdsUtilities::instance; }
    ads::SimulatedIronSource& irs() {
        // A cast to a reference throws if the scene holds another implementation, so a wrong setup
        // fails here and not on a null pointer later.
        return dynamic_cast<ads::SimulatedIronSource&>(app->scene().Service<ads::IronSource>());
    }
    int Calls(const std::string& name) {
        int n = 0;
        for (const auto& c : irs().calls()) n += c == name ? 1 : 0;
        return n;
    }
};

struct KeyCase {
    const char* name;
    bool testMode;
    std::string liveKey;
    std::string initKey;
};

// An empty live key must not fall back to the demo key: the network stays uninitialised. The
// metadata is expected in all three cases, so it does not depend on a usable key.
TEST_F(IronSourceTest, StartsOnTheDemoKeyInTestModeElseOnTheBuildKeyEvenEmpty) {
    const std::vector<KeyCase> cases = {
        {"test mode", true, "1a2b3c4d", "85460dcd"},
        {"live", false, "1a2b3c4d", "1a2b3c4d"},
        {"live with no key", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Begin([&c](AdsUtilities& a) {
            a.isTestMode = c.testMode;
            a.adr_irsSdkKey = c.liveKey;
        });
        EXPECT_EQ(irs().appKey(), c.initKey);
        EXPECT_EQ(irs().initialized(), !c.initKey.empty());
        EXPECT_EQ(irs().metaData("do_not_sell"), "false");
        EXPECT_EQ(irs().metaData("Facebook_IS_CacheFlag"), "IMAGE");
    }
}

TEST_F(IronSourceTest, NoAdsSubscribesOnlyTheRewardedVideoHandlers) {
    for (const bool noAds : {false, true}) {
        SCOPED_TRACE(noAds ? "noAds" : "every format");
        Begin([noAds](AdsUtilities& a) { a.noAds = noAds; });
        // Exact counts catch a handler subscribed twice as well as one that is missing.
        EXPECT_EQ(irs().bannerEvents.onAdLoaded.handlerCount(), noAds ? 0u : 1u);
        EXPECT_EQ(irs().interstitialEvents.onAdClosed.handlerCount(), noAds ? 0u : 1u);
        EXPECT_EQ(irs().rewardedVideoEvents.onAdClosed.handlerCount(), 1u);
        EXPECT_EQ(Calls("LoadInterstitial"), noAds ? 0 : 1);
    }
}

TEST_F(IronSourceTest, AnOfflineInterstitialFailureReportsNothingButIsRetried) {
    Begin({}, false);
    EXPECT_EQ(ads().retryAttempt, 1);
    // The counts for both values of the flag are added, so a report of either kind would break the
    // zero.
    EXPECT_EQ(EventCount("INTERSTITIAL_ADS_LOAD_FAIL", true) +
                  EventCount("INTERSTITIAL_ADS_LOAD_FAIL", false),
              0);
    EXPECT_EQ(
        EventCount("REWARDED_ADS_LOAD_FAIL", true) + EventCount("REWARDED_ADS_LOAD_FAIL", false),
        0);
    app->network().Set(true);
    // 2.5 s covers the 2 s wait and the 0.2 s load. The call count of 2 is then the failed first
    // load and one retry.
    Seconds(2.5);  // the first retry waits 2 s
    EXPECT_EQ(Calls("LoadInterstitial"), 2);
    EXPECT_TRUE(irs().IsInterstitialReady());
    EXPECT_EQ(ads().retryAttempt, 0) << "ready resets the shared counter";
}

TEST_F(IronSourceTest, ClosingAnInterstitialRunsTheContinuationBeforeThePacingWait) {
    Begin();
    ASSERT_TRUE(irs().IsInterstitialReady());
    std::vector<bool> pacingWhenContinued;
    // The continuation records the pacing flag at the moment it runs, so the list shows both how
    // often it was called and what state it saw.
    ads().ShowInterstitial(
        "", [this, &pacingWhenContinued] { pacingWhenContinued.push_back(ads().waitForInters); });
    Frames(2);
    EXPECT_TRUE(pacingWhenContinued.empty()) << "pending while the ad shows";
    EXPECT_TRUE(ads().isIntersShowing);
    // Begin set the interval to 0, which would end the wait at once. Raised before the close, it
    // keeps the wait visible when it is checked two frames later.
    ads().desTimeWaitInters = 100;
    ASSERT_TRUE(game->AdClose());
    Frames(2);
    // Exactly one false means that the continuation ran once, before the wait began.
    EXPECT_EQ(pacingWhenContinued, std::vector<bool>{false});
    EXPECT_TRUE(ads().waitForInters) << "the pacing wait starts right after";
    EXPECT_TRUE(ads().isIntersShowing) << "held for two seconds";
    Seconds(2.5);
    EXPECT_FALSE(ads().isIntersShowing);
    EXPECT_TRUE(irs().IsInterstitialReady()) << "the next one was requested";
}

TEST_F(IronSourceTest, ARewardedVideoAnswersWhetherItsRewardEventCame) {
    for (const bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "closed early");
        Begin();
        ASSERT_TRUE(irs().IsRewardedVideoAvailable());
        std::vector<bool> answers;
        ads().ShowRewarded("", [&answers](bool earned) { answers.push_back(earned); });
        Frames(2);
        EXPECT_TRUE(ads().isRewardShowing);
        ASSERT_TRUE(rewarded ? game->AdReward() : game->AdClose());
        Frames(2);
        // Comparing the whole list also proves that the caller is answered once, with no second
        // answer when the ad goes away.
        EXPECT_EQ(answers, std::vector<bool>{rewarded});
    }
}

TEST_F(IronSourceTest, ThePauseStateReachesTheNetworkEvenWhenItIsSwitchedOff) {
    // Switched off, the network is not even initialised, yet the pause and resume calls must still
    // reach it.
    Begin([](AdsUtilities& a) { a.ironsource = false; });
    EXPECT_FALSE(irs().initCalled());
    game->Pause();
    // The pause state is checked after a frame has run, and the same goes for the resume below.
    Frames(1);
    EXPECT_TRUE(irs().paused());
    game->Resume();
    Frames(1);
    EXPECT_FALSE(irs().paused());
}

}  // namespace
}  // namespace teavora::test
