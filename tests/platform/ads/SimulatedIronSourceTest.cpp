/*
 * Drives a simulated IronSource through init, load, show and close, and checks which events are
 * heard, in what order and after how long. The tests share one pattern: build, subscribe handlers
 * that append to `heard`, make a request, step on with Seconds or Frames, then compare the list.
 * Requests are answered later rather than inside the call, so the stepping between a request and
 * its check matters. What is on the screen is read from `stage`, which also plays the user's part
 * by closing, clicking and granting rewards.
 */
#include "AdsFixture.h"

namespace teavora::ads::testing {
namespace {

using nlohmann::json;

class SimulatedIronSourceTest : public AdsFixture {
  protected:
    // Leaves the test with a finished Init, so a load that follows does not have to wait for it.
    // The ASSERT only leaves this helper: if Init fails, the failure is recorded but the calling
    // test's body still runs on.
    void Start(json ads = json::object()) {
        Build(std::move(ads));
        ironSource->Init(std::string(IronSource::kDemoAppKey));
        Seconds(1.1);
        ASSERT_TRUE(ironSource->initialized());
    }
    // Puts all the events in one list, so a single comparison checks their order across handlers,
    // including where the impression falls among the show events. Failures add their code to the
    // text, so a wrong code breaks the comparison too.
    void HearInterstitial() {
        auto& e = ironSource->interstitialEvents;
        e.onAdReady += Hear("ready");
        e.onAdLoadFailed += [this](const IronSourceError& err) {
            heard.push_back("load failed " + std::to_string(err.code));
        };
        e.onAdOpened += Hear("opened");
        e.onAdShowSucceeded += Hear("show succeeded");
        e.onAdShowFailed += [this](const IronSourceError& err, const IronSourceAdInfo&) {
            heard.push_back("show failed " + std::to_string(err.code));
        };
        e.onAdClosed += Hear("closed");
        ironSource->onImpressionDataReady += Hear("impression");
    }
    std::vector<IronSourceImpressionData> impressions;
};

TEST_F(SimulatedIronSourceTest, MetadataCountsOnlyBeforeInitAndInItsOwnVocabulary) {
    Build();
    // Values are matched without regard to case and kept in the key's own spelling: "FALSE" reads
    // back as "false" here, while "image" reads back as "IMAGE".
    ironSource->SetMetaData("do_not_sell", "FALSE");
    ironSource->SetMetaData("Facebook_IS_CacheFlag", "image");
    ironSource->SetMetaData("Facebook_IS_CacheFlag", "pictures");  // not a cache flag: ignored
    ironSource->Init("85460dcd");
    ironSource->SetMetaData("do_not_sell", "true");  // too late: the network read it at start
    // Covers two rules at once: the value was put in lower case, and the "true" given after Init
    // did not replace it.
    EXPECT_EQ(ironSource->metaData("do_not_sell"), "false");
    EXPECT_EQ(ironSource->metaData("Facebook_IS_CacheFlag"), "IMAGE");
    EXPECT_TRUE(log.Has("warning: IronSource: metadata do_not_sell set after init is ignored"));
    EXPECT_EQ(ironSource->appKey(), "85460dcd");
}

TEST_F(SimulatedIronSourceTest, RequestsWaitForInitAndFailWithoutIt) {
    Build();
    HearInterstitial();
    ironSource->LoadInterstitial();  // before Init
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"load failed " +
                                               std::to_string(ironsource_error::kInitFailed)}));

    heard.clear();
    ironSource->Init("85460dcd");
    ironSource->LoadInterstitial();  // while Init runs: waits for it
    // The load starts only once Init is done, so the two waits add up: 1.1 s is enough for Init
    // but not for both, and after 2.1 s the ad is ready.
    Seconds(1.1);
    EXPECT_TRUE(heard.empty());
    Seconds(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"ready"}));

    // An empty key fails Init, and every request after it.
    Build();
    // The handlers are subscribed again because those added before the second Build do not carry
    // over; if they did, the one failure below would be heard twice.
    heard.clear();
    HearInterstitial();
    ironSource->Init("");
    // Requested while Init is still running, this load is held and then fails along with Init,
    // with the same code as a load made with no Init at all.
    ironSource->LoadInterstitial();
    Seconds(1.1);
    EXPECT_FALSE(ironSource->initialized());
    EXPECT_EQ(heard, (std::vector<std::string>{"load failed " +
                                               std::to_string(ironsource_error::kInitFailed)}));
}

TEST_F(SimulatedIronSourceTest, InterstitialLoadFailuresCarryCodeAndDescription) {
    struct Case {
        const char* name;
        json sandbox;
        bool online;
        int code;
    };
    const Case cases[] = {
        {"no fill",
         {{"IronSource", {{"interstitial", {{"fill", false}}}}}},
         true,
         ironsource_error::kNoFill},
        {"offline", json::object(), false, ironsource_error::kNoInternet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case initialises online, whatever the case before it left behind; the case's own
        // network state is set after Start, so that only the load meets it.
        net.Set(true);
        Start(c.sandbox);
        net.Set(c.online);
        std::optional<IronSourceError> error;
        // The handler refers to this round's local `error`, so it must not be called once the
        // round is over; the next Start builds anew.
        ironSource->interstitialEvents.onAdLoadFailed +=
            [&](const IronSourceError& e) { error = e; };
        ironSource->LoadInterstitial();
        Seconds(1.1);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code, c.code);
        EXPECT_FALSE(error->description.empty());
        EXPECT_FALSE(ironSource->IsInterstitialReady());
    }
}

TEST_F(SimulatedIronSourceTest, InterstitialShowOpensSucceedsAndClosesOnTheStage) {
    Start({{"IronSource", {{"interstitial", {{"revenue", 0.25}}}}}});
    HearInterstitial();
    ironSource->onImpressionDataReady +=
        [this](const IronSourceImpressionData& d) { impressions.push_back(d); };
    ironSource->LoadInterstitial();
    Seconds(1.1);
    ASSERT_TRUE(ironSource->IsInterstitialReady());
    // Rewarded videos loaded by themselves meanwhile.
    EXPECT_EQ(stage->AdsReadyJson()["IronSource"], json({"interstitial", "rewarded"}));

    // An empty placement is allowed: the impression below reports it as "DefaultInterstitial".
    ironSource->ShowInterstitial("");
    // The ad is on the stage and no longer ready as soon as the call returns, but its events
    // arrive with the next frame, so only "ready" has been heard so far.
    EXPECT_EQ(heard, (std::vector<std::string>{"ready"}));
    EXPECT_EQ(stage->AdJson(), json({{"network", "IronSource"}, {"format", "interstitial"}}));
    EXPECT_FALSE(ironSource->IsInterstitialReady());
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"ready", "opened", "show succeeded", "impression"}));
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_EQ(impressions[0].revenue, 0.25);
    EXPECT_EQ(impressions[0].placement, "DefaultInterstitial");
    EXPECT_EQ(impressions[0].adUnit, "interstitial");
    EXPECT_EQ(record.ads.back()["network"], "IronSource");

    stage->Close();
    Frames(1);
    EXPECT_EQ(heard.back(), "closed");
    EXPECT_FALSE(stage->fullScreenOnScreen());

    // Nothing ready: the show fails, later.
    heard.clear();
    // The first show used up the loaded ad and interstitials do not reload by themselves here, so
    // this one has nothing to show.
    ironSource->ShowInterstitial("");
    EXPECT_TRUE(heard.empty());
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"show failed " +
                                               std::to_string(ironsource_error::kNoAdsToShow)}));
}

TEST_F(SimulatedIronSourceTest, InterstitialShowFailsWhenTheSandboxSaysSo) {
    // The switch sits beside the formats rather than inside "interstitial", and it leaves loading
    // alone: "ready" is still heard, and only the show fails.
    Start({{"IronSource", {{"showFails", true}}}});
    HearInterstitial();
    ironSource->LoadInterstitial();
    Seconds(1.1);
    ironSource->ShowInterstitial("menu");
    Frames(1);
    EXPECT_EQ(heard,
              (std::vector<std::string>{
                  "ready", "show failed " + std::to_string(ironsource_error::kInternalError)}));
    EXPECT_FALSE(stage->fullScreenOnScreen());
    EXPECT_TRUE(record.ads.empty());
}

TEST_F(SimulatedIronSourceTest, RewardedVideoLoadsByItselfGrantsThenClosesAndReloads) {
    // A revenue of "none" makes an impression that carries no revenue, which is different from a
    // revenue of 0.
    Start({{"IronSource", {{"rewarded", {{"revenue", "none"}}}}}});
    auto& e = ironSource->rewardedVideoEvents;
    e.onAdAvailable += Hear("available");
    e.onAdUnavailable += Hear("unavailable");
    e.onAdOpened += Hear("opened");
    e.onAdRewarded += [this](const IronSourcePlacement& p, const IronSourceAdInfo&) {
        heard.push_back("rewarded " + p.placementName);
    };
    e.onAdClosed += Hear("closed");
    ironSource->onImpressionDataReady +=
        [this](const IronSourceImpressionData& d) { impressions.push_back(d); };

    // No load is requested: Init alone sets the first video loading. It takes longer than Start's
    // wait, so the handlers added above still hear "available".
    Seconds(1.1);
    EXPECT_TRUE(ironSource->IsRewardedVideoAvailable());
    EXPECT_EQ(heard, (std::vector<std::string>{"available"}));

    ironSource->ShowRewardedVideo("unlock");
    Frames(1);
    EXPECT_EQ(stage->AdJson(), json({{"network", "IronSource"}, {"format", "rewarded"}}));
    stage->GrantRewardAndClose();
    Frames(1);
    // Opening the video uses it up, hence "unavailable" before the reward. The reward comes before
    // "closed" and names the placement passed to the show.
    EXPECT_EQ(heard, (std::vector<std::string>{"available", "opened", "unavailable",
                                               "rewarded unlock", "closed"}));

    // Impression data without revenue.
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_FALSE(impressions[0].revenue.has_value());
    // The two text forms differ when there is no revenue: the JSON leaves the key out, while
    // ToString writes it as null.
    EXPECT_EQ(json::parse(impressions[0].allData()).count("revenue"), 0u);
    EXPECT_NE(impressions[0].ToString().find("revenue=null"), std::string::npos);
    EXPECT_EQ(json::parse(impressions[0].allData())["placement"], "unlock");

    Seconds(1.1);
    EXPECT_TRUE(ironSource->IsRewardedVideoAvailable());
    EXPECT_EQ(heard.back(), "available");
}

TEST_F(SimulatedIronSourceTest, TrackedNetworkStateTurnsRewardedVideosOffAndBackOn) {
    Start();
    ironSource->ShouldTrackNetworkState(true);
    Seconds(1.1);
    ASSERT_TRUE(ironSource->IsRewardedVideoAvailable());
    // Subscribed only after the first video is available, so `heard` starts empty and holds just
    // the changes caused by the network.
    ironSource->rewardedVideoEvents.onAdUnavailable += Hear("unavailable");
    ironSource->rewardedVideoEvents.onAdAvailable += Hear("available");

    net.Set(false);
    Frames(2);
    EXPECT_FALSE(ironSource->IsRewardedVideoAvailable());
    EXPECT_EQ(heard, (std::vector<std::string>{"unavailable"}));
    net.Set(true);
    Seconds(1.2);
    EXPECT_TRUE(ironSource->IsRewardedVideoAvailable());
    EXPECT_EQ(heard, (std::vector<std::string>{"unavailable", "available"}));
}

TEST_F(SimulatedIronSourceTest, BannerShowsWhenLoadedUnlessHiddenAndReportsItsImpression) {
    Start();
    ironSource->bannerEvents.onAdLoaded += Hear("loaded");
    ironSource->bannerEvents.onAdClicked += Hear("clicked");
    ironSource->onImpressionDataReady += Hear("impression");
    ironSource->LoadBanner(IronSourceBannerSize::Smart(), IronSourceBannerPosition::Bottom, "");
    Seconds(1.1);
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "impression"}));
    ASSERT_EQ(stage->visibleBanners().size(), 1u);
    EXPECT_EQ(stage->BannersJson()[0], json({{"network", "IronSource"},
                                             {"unit", "DefaultBanner"},
                                             {"position", "bottom"},
                                             {"expanded", false}}));

    ironSource->HideBanner();
    EXPECT_TRUE(stage->visibleBanners().empty());
    ironSource->DisplayBanner();
    ASSERT_EQ(stage->visibleBanners().size(), 1u);
    stage->ClickBanner(0);
    Frames(1);
    // Hiding and displaying again reuse the loaded banner: no second "loaded" or "impression" is
    // heard.
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "impression", "clicked"}));

    ironSource->DestroyBanner();
    EXPECT_TRUE(stage->visibleBanners().empty());
    EXPECT_EQ(stage->AdsReadyJson()["IronSource"], json({"rewarded"}));
}

}  // namespace
}  // namespace teavora::ads::testing
