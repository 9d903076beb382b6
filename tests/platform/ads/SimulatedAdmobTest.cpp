/*
 * Tests the simulated AdMob network: loading, showing, clicking, closing, expiry, banners and
 * initialization. A test usually builds a sandbox, starts a load, runs frames until its callback
 * has delivered the ad, then acts on the ad or the stage. Calls change the stage at once, but
 * events reach the handlers in a later frame, so the tests check the stage right after a call and
 * the heard list after Frames or Seconds. Two plain tests at the end check unit ids and adaptive
 * banner heights without a scene.
 */
#include <optional>

#include "AdsFixture.h"
#include "platform/ads/AdmobTestIds.h"

namespace teavora::ads::testing {
namespace {

using nlohmann::json;

const std::string kInterstitialId{admob_test::kInterstitial};
const std::string kRewardedId{admob_test::kRewarded};
const std::string kAppOpenId{admob_test::kAppOpen};
const std::string kBannerId{admob_test::kAdaptiveBanner};

class SimulatedAdmobTest : public AdsFixture {
  protected:
    // Returns the loaded ad, or null if the load failed. The callback writes to a local variable,
    // so the load has to finish within the 66 frames run here; do not use this with a sandbox that
    // sets a longer load time.
    std::unique_ptr<InterstitialAd> LoadInterstitial() {
        std::unique_ptr<InterstitialAd> out;
        admob->LoadInterstitialAd(
            kInterstitialId, AdRequest{},
            [&](std::unique_ptr<InterstitialAd> ad, auto) { out = std::move(ad); });
        Seconds(1.1);
        return out;
    }
    // Works for any ad type with these full-screen events. Payments and failures are recorded with
    // their data, so 4200 micros in EUR is heard as "paid 4200 EUR". The handlers point to the
    // fixture, which therefore has to outlive the ad's events.
    template <class Ad>
    void HearAll(Ad& ad) {
        ad.onAdFullScreenContentOpened += Hear("opened");
        ad.onAdImpressionRecorded += Hear("impression");
        ad.onAdPaid += [this](const AdValue& v) {
            heard.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
        };
        ad.onAdClicked += Hear("clicked");
        ad.onAdFullScreenContentClosed += Hear("closed");
        ad.onAdFullScreenContentFailed +=
            [this](const AdError& e) { heard.push_back("failed " + std::to_string(e.code)); };
    }
};

TEST_F(SimulatedAdmobTest, LoadCompletesAfterItsLoadTimeOnTheMainThreadNeverInsideTheCall) {
    // With a load time of 2 s, the callback has not run at 1.9 s (114 frames) and has run once at
    // 2.1 s (126 frames).
    Build({{"Admob", {{"interstitial", {{"loadSeconds", 2}}}}}});
    int calls = 0;
    std::int64_t frameOfCompletion = -1;
    std::unique_ptr<InterstitialAd> held;
    admob->LoadInterstitialAd(
        kInterstitialId, AdRequest{}.AddKeyword("tea"),
        [&](std::unique_ptr<InterstitialAd> ad, std::optional<LoadAdError> e) {
            ++calls;
            EXPECT_FALSE(e.has_value());
            held = std::move(ad);
            frameOfCompletion = scene->time().frameCount;
        });
    EXPECT_EQ(calls, 0);
    Seconds(1.9);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(stage->AdsReadyJson()["Admob"], json::array());
    Seconds(0.2);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->CanShowAd());
    EXPECT_EQ(held->unitId(), kInterstitialId);
    EXPECT_FALSE(held->GetResponseInfo().responseId.empty());
    // The whole object is compared, so this also shows that the other network is listed with
    // nothing ready. A braced list holding one string becomes a JSON array.
    EXPECT_EQ(stage->AdsReadyJson(),
              json({{"Admob", {"interstitial"}}, {"IronSource", json::array()}}));
    // Waits well past the load time to show that the callback is not repeated.
    Seconds(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(SimulatedAdmobTest, FailedLoadsReportWhy) {
    struct Case {
        const char* name;
        json sandbox;
        bool online;
        std::string unitId;
        int code;
    };
    // The fill switch works for one format or for the whole network. The last two cases leave fill
    // and connection alone, so the unit id is the sole cause of their error.
    const Case cases[] = {
        {"no fill",
         {{"Admob", {{"rewarded", {{"fill", false}}}}}},
         true,
         kRewardedId,
         admob_error::kNoFill},
        {"network-wide no fill",
         {{"Admob", {{"fill", false}}}},
         true,
         kRewardedId,
         admob_error::kNoFill},
        {"offline", json::object(), false, kRewardedId, admob_error::kNetworkError},
        {"empty unit id", json::object(), true, "", admob_error::kInvalidRequest},
        {"malformed unit id", json::object(), true, "ca-app-pub-123/456",
         admob_error::kInvalidRequest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.sandbox);
        // Set in every round because Build keeps the state of net; otherwise the offline case
        // would spill over into the cases after it.
        net.Set(c.online);
        std::optional<LoadAdError> error;
        // Starts as true so that the check below passes only if the callback ran and delivered a
        // null ad.
        bool gotAd = true;
        admob->LoadRewardedAd(c.unitId, AdRequest{},
                              [&](std::unique_ptr<RewardedAd> ad, std::optional<LoadAdError> e) {
                                  gotAd = ad != nullptr;
                                  error = e;
                              });
        Seconds(1.1);
        ASSERT_TRUE(error.has_value());
        EXPECT_FALSE(gotAd);
        EXPECT_EQ(error->code, c.code);
        EXPECT_FALSE(error->message.empty());
        EXPECT_NE(error->ToString().find("Code: " + std::to_string(c.code)), std::string::npos);
    }
}

TEST_F(SimulatedAdmobTest, ShownInterstitialStaysOnScreenUntilClosed) {
    Build({{"Admob", {{"interstitial", {{"paid", {{"micros", 4200}, {"currency", "EUR"}}}}}}}});
    auto ad = LoadInterstitial();
    ASSERT_TRUE(ad);
    HearAll(*ad);

    ad->Show();
    EXPECT_TRUE(heard.empty());  // nothing inside the call
    // The stage is taken inside Show, before any event is heard, and the ad stops counting as
    // ready at the same moment.
    EXPECT_TRUE(stage->fullScreenOnScreen());
    EXPECT_EQ(stage->AdJson(), json({{"network", "Admob"}, {"format", "interstitial"}}));
    EXPECT_FALSE(ad->CanShowAd());
    EXPECT_EQ(stage->AdsReadyJson()["Admob"], json::array());
    ASSERT_EQ(record.ads.size(), 1u);
    EXPECT_EQ(record.ads[0]["unit"], kInterstitialId);

    // Three seconds pass without the ad closing by itself; it stays until the stage is told to
    // close it.
    Seconds(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"opened", "impression", "paid 4200 EUR"}));
    EXPECT_TRUE(stage->fullScreenOnScreen());

    EXPECT_TRUE(stage->ClickFullScreen());
    EXPECT_TRUE(stage->Close());
    EXPECT_FALSE(stage->fullScreenOnScreen());
    EXPECT_EQ(stage->AdJson(), nullptr);
    // Click and close have both taken effect on the stage, yet the list still holds the three
    // earlier events. The next frame delivers the two new ones in the order they were made.
    EXPECT_EQ(heard.size(), 3u);
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"opened", "impression", "paid 4200 EUR", "clicked",
                                               "closed"}));

    // An ad shows once.
    heard.clear();
    ad->Show();
    Frames(1);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"failed " + std::to_string(admob_error::kAdReused)}));
    EXPECT_FALSE(stage->fullScreenOnScreen());
}

TEST_F(SimulatedAdmobTest, ShowFailsToOpenWhenTheSandboxSaysSoOrAnotherAdIsOnScreen) {
    // The failure is set for the app-open format alone, so the interstitial loaded below can still
    // be shown.
    Build({{"Admob", {{"appOpen", {{"showFails", true}}}}}});
    std::unique_ptr<AppOpenAd> appOpen;
    admob->LoadAppOpenAd(kAppOpenId, AdRequest{},
                         [&](std::unique_ptr<AppOpenAd> ad, auto) { appOpen = std::move(ad); });
    auto interstitial = LoadInterstitial();
    ASSERT_TRUE(appOpen && interstitial);
    HearAll(*appOpen);

    appOpen->Show();
    Frames(1);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"failed " + std::to_string(admob_error::kInternalError)}));
    EXPECT_FALSE(stage->fullScreenOnScreen());
    // A show that fails leaves no entry in the device record.
    EXPECT_TRUE(record.ads.empty());

    heard.clear();
    interstitial->Show();
    // Loading is still possible while another ad is on screen; only showing the second one fails.
    std::unique_ptr<InterstitialAd> second = LoadInterstitial();
    // Handlers go on the second ad alone, so the first ad's opening events do not appear in the
    // expected list.
    HearAll(*second);
    second->Show();
    Frames(1);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"failed " + std::to_string(admob_error::kAdShowing)}));
    EXPECT_EQ(stage->onScreen()->unit, kInterstitialId);
}

TEST_F(SimulatedAdmobTest, RewardIsGrantedBeforeTheCloseOnlyWhenEarned) {
    for (bool earn : {true, false}) {
        SCOPED_TRACE(earn ? "earned" : "closed early");
        Build();
        // Build does not empty the list, so the first round's events would otherwise be counted in
        // the second.
        heard.clear();
        std::unique_ptr<RewardedAd> ad;
        admob->LoadRewardedAd(kRewardedId, AdRequest{},
                              [&](std::unique_ptr<RewardedAd> a, auto) { ad = std::move(a); });
        Seconds(1.1);
        ASSERT_TRUE(ad);
        ad->onAdFullScreenContentClosed += Hear("closed");
        ad->Show([this](const Reward& r) {
            // The cast gives whole digits, so an amount of 1 reads "1" and not "1.000000", as
            // to_string would write a floating-point value.
            heard.push_back("reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
        });
        Frames(1);
        EXPECT_EQ(stage->AdJson(), json({{"network", "Admob"}, {"format", "rewarded"}}));
        // Both ways take the ad off the stage, but only the first grants the reward. In either
        // case nothing is heard until the next frame, where the reward comes before the close.
        earn ? stage->GrantRewardAndClose() : stage->Close();
        EXPECT_TRUE(heard.empty());
        Frames(1);
        if (earn) {
            EXPECT_EQ(heard, (std::vector<std::string>{"reward Reward 1", "closed"}));
        } else {
            EXPECT_EQ(heard, (std::vector<std::string>{"closed"}));
        }
    }
}

TEST_F(SimulatedAdmobTest, AppOpenAdExpiresFourHoursAfterLoadingByTheCalendar) {
    Build();
    std::unique_ptr<AppOpenAd> ad;
    admob->LoadAppOpenAd(kAppOpenId, AdRequest{},
                         [&](std::unique_ptr<AppOpenAd> a, auto) { ad = std::move(a); });
    Seconds(1.1);
    ASSERT_TRUE(ad);
    const auto loadedAt = scene->calendar().NowUtc();
    // Moves the calendar instead of running frames, since four hours at 60 frames a second would
    // be 864,000 frames. No frame runs before the checks, so the answer has to follow the calendar
    // directly.
    scene->calendar().Simulate(loadedAt + std::chrono::hours(4) - std::chrono::minutes(1));
    EXPECT_TRUE(ad->CanShowAd());
    EXPECT_EQ(stage->AdsReadyJson()["Admob"], json({"appOpen"}));
    // The limit itself counts as expired: at four hours less one minute the ad was ready, at four
    // hours it no longer is.
    scene->calendar().Simulate(loadedAt + std::chrono::hours(4));
    EXPECT_FALSE(ad->CanShowAd());
    EXPECT_EQ(stage->AdsReadyJson()["Admob"], json::array());
    // Expiry is advice: an expired ad still presents.
    ad->Show();
    EXPECT_EQ(stage->AdJson(), json({{"network", "Admob"}, {"format", "appOpen"}}));
}

TEST_F(SimulatedAdmobTest, BannerHiddenWhileLoadingStaysHiddenAndRecordsOneImpressionPerLoad) {
    Build({{"Admob", {{"banner", {{"paid", {{"micros", 77}}}}}}}});
    const AdSize size = admob->CurrentOrientationAnchoredAdaptiveBannerSize(AdSize::kFullWidth);
    EXPECT_EQ(size,
              (AdSize{SimulatedAdmob::kDefaultScreenWidthDp, 90, AdSize::Type::AnchoredAdaptive}));
    auto view = admob->CreateBannerView(kBannerId, size, AdPosition::Top);
    view->onBannerAdLoaded += Hear("loaded");
    view->onAdImpressionRecorded += Hear("impression");
    view->onAdPaid +=
        [this](const AdValue& v) { heard.push_back("paid " + std::to_string(v.valueMicros)); };
    view->onAdClicked += Hear("clicked");

    view->LoadAd(AdRequest{}.AddExtra(AdRequest::kCollapsibleExtra, "top"));
    // Hidden before the load completes: the ad still arrives and counts as ready, but it stays off
    // the screen and records no impression.
    view->Hide();
    Seconds(1.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(stage->visibleBanners().empty());
    EXPECT_TRUE(view->GetResponseInfo().has_value());
    EXPECT_EQ(stage->AdsReadyJson()["Admob"], json({"banner"}));

    // Shown twice with a hide between. The impression and its payment come once because they
    // belong to the loaded ad, while the device record gets an entry each time the banner appears.
    view->Show();
    view->Hide();
    view->Show();
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "impression", "paid 77"}));
    ASSERT_EQ(stage->visibleBanners().size(), 1u);
    EXPECT_EQ(
        stage->BannersJson()[0],
        json({{"network", "Admob"}, {"unit", kBannerId}, {"position", "top"}, {"expanded", true}}));
    EXPECT_EQ(record.banners.size(), 2u);  // on screen twice

    EXPECT_TRUE(stage->ClickBanner(0));
    Frames(1);
    EXPECT_EQ(heard.back(), "clicked");  // then its landing page opened and closed

    // A reload drops the old ad at once; a destroyed view forgets its pending load.
    heard.clear();
    view->LoadAd(AdRequest{});
    EXPECT_TRUE(stage->visibleBanners().empty());
    // The reload is still pending here, so the two seconds that follow would bring a "loaded"
    // event if Destroy did not cancel it.
    view->Destroy();
    Seconds(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(stage->AdsReadyJson()["Admob"], json::array());
}

// A collapsible banner's ad opens expanded over the game with a collapse control; collapsed, it
// sits at its anchored size until a new ad arrives, which opens expanded again. A banner loaded
// without the extra is never expanded.
TEST_F(SimulatedAdmobTest, CollapsibleBannerOpensExpandedAndCollapsesToItsAnchoredSize) {
    Build();
    const ui::Screen screen{1080, 1920, {0, 0, 1080, 1920}};
    const AdSize size = admob->CurrentOrientationAnchoredAdaptiveBannerSize(AdSize::kFullWidth);
    auto view = admob->CreateBannerView(kBannerId, size, AdPosition::Bottom);
    view->onAdClicked += Hear("clicked");
    view->LoadAd(AdRequest{}.AddExtra(AdRequest::kCollapsibleExtra, "bottom"));
    Seconds(1.1);
    ASSERT_EQ(stage->visibleBanners().size(), 1u);
    // A copy of the banner's state, which does not follow later changes; it has to be read again
    // after the collapse.
    AdStage::Banner shown = stage->visibleBanners()[0];
    EXPECT_TRUE(shown.expanded);
    const AdStage::PixelRect expanded = AdStage::BannerRect(shown, screen);
    const AdStage::PixelRect band = AdStage::BannerBand(screen);
    EXPECT_EQ(expanded.y + expanded.height, band.y + band.height) << "grows from the bottom";
    EXPECT_GT(expanded.height, 2 * band.height);

    // The collapse control sits on the expanded banner's top edge; a tap there collapses it, a
    // tap elsewhere on it is a click.
    const AdStage::PixelRect c = AdStage::CollapseRect(shown, screen);
    EXPECT_GE(c.y, expanded.y);
    // The control lies wholly above the collapsed band, so once the banner has collapsed a tap at
    // the same spot no longer hits it.
    EXPECT_LT(c.y + c.height, band.y);
    const auto onControl = stage->BannerAt(screen, c.x + c.width / 2, c.y + c.height / 2);
    ASSERT_TRUE(onControl);
    EXPECT_TRUE(onControl->collapse);
    // The middle of the 1080-pixel width at half the expanded height, away from the collapse
    // control.
    const auto onBody = stage->BannerAt(screen, 540, expanded.y + expanded.height / 2);
    ASSERT_TRUE(onBody);
    EXPECT_FALSE(onBody->collapse);
    // Five pixels above the top edge is already outside the banner.
    EXPECT_FALSE(stage->BannerAt(screen, 540, expanded.y - 5));

    EXPECT_TRUE(stage->CollapseBanner(onControl->index));
    shown = stage->visibleBanners()[0];
    EXPECT_FALSE(shown.expanded);
    const AdStage::PixelRect collapsed = AdStage::BannerRect(shown, screen);
    EXPECT_NEAR(collapsed.y, band.y, 1);
    EXPECT_NEAR(collapsed.height, band.height, 1);
    EXPECT_FALSE(stage->CollapseBanner(0)) << "nothing left to collapse";
    // Five pixels below the old top edge was part of the expanded banner and is now free.
    EXPECT_FALSE(stage->BannerAt(screen, 540, expanded.y + 5)) << "the game shows there again";
    EXPECT_TRUE(heard.empty()) << "collapsing is not a click";

    // Hidden and shown again, the same ad stays collapsed; a new ad opens expanded.
    view->Hide();
    view->Show();
    EXPECT_FALSE(stage->visibleBanners()[0].expanded);
    view->LoadAd(AdRequest{}.AddExtra(AdRequest::kCollapsibleExtra, "bottom"));
    Seconds(1.1);
    EXPECT_TRUE(stage->visibleBanners()[0].expanded);

    // The request carries no collapsible extra, so the new ad opens at its anchored size and there
    // is nothing to collapse, even though the view's earlier ads could be.
    view->LoadAd(AdRequest{});
    Seconds(1.1);
    EXPECT_FALSE(stage->visibleBanners()[0].expanded);
    EXPECT_FALSE(stage->CollapseBanner(0));
}

TEST_F(SimulatedAdmobTest, DroppingAnAdMidLoadOrOnScreenRaisesNothingMore) {
    Build();
    auto ad = LoadInterstitial();
    ASSERT_TRUE(ad);
    HearAll(*ad);
    ad->Show();
    // No frame has run since Show, so the opening events are still waiting. Destroying the ad has
    // to discard them as well as free the stage, which is why Close then finds nothing to close.
    ad.reset();  // the game drops the ad while it is on screen
    EXPECT_FALSE(stage->fullScreenOnScreen());
    EXPECT_FALSE(stage->Close());
    Seconds(1);
    EXPECT_TRUE(heard.empty());

    // The network itself goes away before a load completes.
    bool called = false;
    admob->LoadInterstitialAd(kInterstitialId, AdRequest{}, [&](auto, auto) { called = true; });
    // Destroying the network has to cancel its pending load. Frames may still run afterwards
    // because they need only the scene, but nothing may use admob until the next Build.
    admob.reset();
    Seconds(2);
    EXPECT_FALSE(called);
}

TEST_F(SimulatedAdmobTest, InitializationReportsAdapterStatesLater) {
    // An adapter value of 1 is reported as Ready and 0 as NotReady. Initialization takes 0.5 s, so
    // the status is absent right after the call and present after 0.6 s.
    Build({{"Admob", {{"initSeconds", 0.5}, {"adapters", {{"Mediated", 0}, {"Admob", 1}}}}}});
    std::optional<InitializationStatus> status;
    admob->SetRaiseAdEventsOnMainThread(true);
    admob->Initialize([&](const InitializationStatus& s) { status = s; });
    EXPECT_FALSE(status.has_value());
    Seconds(0.6);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(admob->initialized());
    EXPECT_TRUE(admob->raisesEventsOnMainThread());
    EXPECT_EQ(status->at("Admob").state, AdapterStatus::State::Ready);
    EXPECT_EQ(status->at("Mediated").state, AdapterStatus::State::NotReady);
}

TEST(AdmobUnitIds, PublishedTestIdsAreWellFormedAndOthersAreNot) {
    for (std::string_view id :
         {admob_test::kAppOpen, admob_test::kBanner, admob_test::kAdaptiveBanner,
          admob_test::kInterstitial, admob_test::kInterstitialVideo, admob_test::kRewarded,
          admob_test::kRewardedInterstitial, admob_test::kNativeAdvanced,
          admob_test::kNativeAdvancedVideo}) {
        EXPECT_TRUE(SimulatedAdmob::IsWellFormedUnitId(id)) << id;
    }
    // The bad ids are an empty one, one with a tilde in place of the slash, one with 15 and 11
    // digits where the valid form has 16 and 10, and one with a wrong prefix.
    for (std::string_view id :
         {"", "ca-app-pub-3940256099942544~3347511713", "ca-app-pub-394025609994254/10331737120",
          "xx-app-pub-3940256099942544/1033173712"}) {
        EXPECT_FALSE(SimulatedAdmob::IsWellFormedUnitId(id)) << id;
    }
}

TEST(AdmobAdaptiveBanner, HeightIsClampedBetween50DpAndTheSmallerOf15PercentAnd90Dp) {
    struct Case {
        int screenHeightDp;
        int height;
    };
    // 15 percent of 200 is 30, raised to 50; of 400 it is 60, kept as it is; of 600 it is exactly
    // 90; of 1200 it is 180, cut to 90.
    for (const Case c : {Case{200, 50}, Case{400, 60}, Case{600, 90}, Case{1200, 90}}) {
        EXPECT_EQ(AdSize::AnchoredAdaptive(360, c.screenHeightDp).height, c.height)
            << c.screenHeightDp;
    }
}

}  // namespace
}  // namespace teavora::ads::testing
