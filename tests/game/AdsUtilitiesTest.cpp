// The ad service on the real game: show requests with their gates, continuations, pacing, the
// Admob life cycle and its retry schedule, with the simulated networks and frames advancing.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/FirebaseManager.h"
#include "platform/ads/IronSource.h"
#include "platform/engine/Scene.h"
#include "platform/services/Sandbox.h"
#include "support/GameFixture.h"

namespace teavora::test {
namespace {

using nlohmann::json;

// Runs AdsUtilities against simulated networks and compares callbacks, sent events, flags and the
// ad on stage. Begin restarts the game with a sandbox, sets the switches and may start loading; a
// test then calls a show method, advances frames and closes the ad through the ad stage. Each
// Begin or Start brings a new service, so ads() has to be read again afterwards and not kept as a
// reference. Loading needs FirebaseManager::fetchedComplete to be set before InitLoadAds is
// called.
class AdsUtilitiesTest : public GameFixture {
  protected:
    // Starts the game with `sandbox`, lets `configure` set the service's values as a scene
    // would, and, with `startLoading`, starts loading as applied remote configuration does.
    // The remote fetch fails, so only the test starts loading.
    void Begin(json sandbox, const std::function<void(AdsUtilities&)>& configure = {},
               bool startLoading = true) {
        // Quick networks keep the many short runs cheap; a test's own timings win.
        if (!sandbox.is_object()) sandbox = json::object();  // `{}` arrives as null
        const json quick = {{"initSeconds", kQuickSeconds}, {"loadSeconds", kQuickSeconds}};
        sandbox = platform::Sandbox::Merge(json{{"ads", {{"Admob", quick}, {"IronSource", quick}}}},
                                           sandbox);
        // Written after the merge, so it overrides any fetch setting a test passes in.
        sandbox["remoteConfig"]["fetch"] = "failure";
        Start(sandbox);
        // These quick loads would bring an app-open ad while the loading pop-up waits, and it
        // would take the screen; app-open ads have their own tests.
        ads().AOAAdmob = false;
        // Runs after the service exists but before the first frame, so the switches are in place
        // when the networks initialise. It also comes after the app-open switch above, so a test
        // could turn that back on.
        if (configure) configure(ads());
        Frames(1);  // Start: the networks initialise
        if (startLoading) {
            FirebaseManager::fetchedComplete = true;
            ads().InitLoadAds();
        }
        // Initialising and loading take 0.2 s each, so 0.4 s in a row fits within this 0.5 s.
        Seconds(kLoadedSeconds);
    }
    AdsUtilities& ads() { return *AdsUtilities::instance; }
    ads::IronSource& ironSource() { return app->scene().Service<ads::IronSource>(); }
    // Brings IronSource's interstitial and rewarded video to ready (its own loaders come later).
    void ReadyIronSource() {
        ironSource().Init(std::string(ads::IronSource::kDemoAppKey));
        // Only the interstitial is requested; the rewarded video becomes ready without a request
        // of its own here.
        ironSource().LoadInterstitial();
        Seconds(kLoadedSeconds * 2);
    }
    std::vector<std::string> SentEventsSince(std::size_t from) {
        std::vector<std::string> names;
        const auto& events = app->record().events;
        for (std::size_t i = from; i < events.size(); ++i) {
            // Events that were recorded but not sent are left out. The caller takes the size of
            // the list before its action and passes it as the start index, so earlier events do
            // not count.
            if (events[i]["sent"] == true) names.push_back(events[i]["name"]);
        }
        return names;
    }
    std::optional<std::string> NetworkOnStage() {
        auto shown = app->adStage().onScreen();
        if (!shown) return std::nullopt;
        // Gives text such as "Admob/interstitial", the form used by the onStage fields of the case
        // tables; an empty result means no ad is on screen.
        return shown->network + "/" + shown->format;
    }
    bool Ready(const std::string& network, const std::string& format) {
        const json ready = app->adStage().AdsReadyJson();
        // The JSON is const, so indexing it does not add a missing key: the network must already
        // be present in it.
        for (const auto& f : ready[network]) {
            if (f == format) return true;
        }
        return false;
    }

    // Seconds between consecutive failed loads, watched through the shared counter.
    std::vector<double> FailureIntervals(int failures, double maxSeconds) {
        // Each failure is noticed at the end of a 0.05 s frame, which limits how exact the
        // measured gaps can be and is why the tests compare with a tolerance.
        constexpr float kStep = 0.05f;
        std::vector<double> at;
        int seen = ads().retryAttempt;
        for (double t = 0; t < maxSeconds && static_cast<int>(at.size()) < failures; t += kStep) {
            app->scene().Frame(kStep);
            // Only a rise counts as a failure. When the counter drops, as in 3 to 0, the line
            // below follows it down, so the next step from 0 to 1 is seen again. A reset and a
            // failure within one frame could hide each other.
            if (ads().retryAttempt > seen) at.push_back(app->scene().time().time);
            seen = ads().retryAttempt;
        }
        std::vector<double> gaps;
        // There is one gap fewer than there are failures, so a caller asks for one failure more
        // than the gaps it needs. The list is shorter still if maxSeconds runs out first.
        for (std::size_t i = 1; i < at.size(); ++i) gaps.push_back(at[i] - at[i - 1]);
        return gaps;
    }

    static constexpr double kQuickSeconds = 0.2;
    static constexpr double kLoadedSeconds = 0.5;
    // In seconds, and far longer than a case runs, so the pacing wait is sure to be on when the
    // request comes.
    static constexpr int kLongPacing = 1000;
};

// Leaves just the named Admob format without an ad; the other formats keep their normal behaviour.
json NoFill(const char* format) {
    return {{"ads", {{"Admob", {{format, {{"fill", false}}}}}}}};
}

// ---------------------------------------------------------------- interstitial gates

struct IntersCase {
    const char* name = "";
    json sandbox = {};                                  // the networks' and services' behaviour
    std::function<void(AdsUtilities&)> configure = {};  // the switches
    // Loaded after Begin and before the show request.
    bool ironSourceReady = false;
    // Applied once loading is over, just before the request, so it affects how a missing ad is
    // reported and not whether it loaded.
    bool online = true;
    bool startLoading = true;
    std::string showAt = "";
    bool runsAtOnce = false;                  // the continuation ran inside the call
    std::vector<std::string> events = {};     // analytics events the call sent
    std::optional<std::string> onStage = {};  // the ad on screen two frames later, if any
};

// The cases follow the order of the decisions. With noAds the game goes on with no event. Admob
// comes next and, when switched on, decides alone, even if IronSource has an ad ready; AppLovin
// comes before IronSource in the same way. A missing Admob ad is reported even during the pacing
// wait, whereas a loaded one held back by pacing sends nothing.
TEST_F(AdsUtilitiesTest, InterstitialGatesInOrder) {
    const auto pacing = [](AdsUtilities& a) { a.desTimeWaitInters = kLongPacing; };
    const auto noPacing = [](AdsUtilities& a) { a.desTimeWaitInters = 0; };
    // Admob has to be switched off here, since IronSource is not asked while Admob is on.
    const auto ironSourceOnly = [](AdsUtilities& a) {
        a.desTimeWaitInters = 0;
        a.intersAdmob = false;
        a.intersIrs = true;
    };
    const std::vector<IntersCase> cases = {
        {.name = "noAds",
         .configure =
             [](AdsUtilities& a) {
                 // Pacing is 0 as well, so the wait cannot be the reason why the game goes on at
                 // once.
                 a.noAds = true;
                 a.desTimeWaitInters = 0;
             },
         .runsAtOnce = true},
        {.name = "admob shown",
         .configure = noPacing,
         .events = {"INTERSTITIAL_ADS_"},
         .onStage = "Admob/interstitial"},
        {.name = "admob shown at a placement",
         .configure = noPacing,
         .showAt = "menu",
         .events = {"INTERSTITIAL_ADS_menu"},
         .onStage = "Admob/interstitial"},
        {.name = "admob during pacing", .configure = pacing, .runsAtOnce = true},
        {.name = "admob no ad during pacing",
         .sandbox = NoFill("interstitial"),
         .configure = pacing,
         .runsAtOnce = true,
         .events = {"INTERSTITIAL_ADS_ERROR"}},
        {.name = "admob no ad offline",
         .sandbox = NoFill("interstitial"),
         .configure = noPacing,
         .online = false,
         .runsAtOnce = true,
         .events = {"INTERSTITIAL_ADS_ERROR_NO_INTERNET"}},
        {.name = "loading never started",
         .configure = noPacing,
         .startLoading = false,
         .runsAtOnce = true,
         .events = {"INTERSTITIAL_ADS_ERROR"}},
        {.name = "admob on hides a ready IronSource ad",
         .sandbox = NoFill("interstitial"),
         .configure =
             [](AdsUtilities& a) {
                 // With no pacing and an IronSource ad ready, only Admob's precedence explains the
                 // error event.
                 a.desTimeWaitInters = 0;
                 a.intersIrs = true;
             },
         .ironSourceReady = true,
         .runsAtOnce = true,
         .events = {"INTERSTITIAL_ADS_ERROR"}},
        {.name = "applovin only goes on at once",
         .configure =
             [](AdsUtilities& a) {
                 // AppLovin and IronSource are both on; the continuation runs with no error event,
                 // unlike a missing Admob ad.
                 a.intersAdmob = false;
                 a.intersAlv = true;
                 a.intersIrs = true;
             },
         .ironSourceReady = true,
         .runsAtOnce = true},
        {.name = "no network switched on",
         .configure = [](AdsUtilities& a) { a.intersAdmob = false; },
         .runsAtOnce = true},
        {.name = "ironSource not ready",
         .configure = ironSourceOnly,
         .runsAtOnce = true,
         .events = {"INTERSTITIAL_ADS_ERROR"}},
        {.name = "ironSource during pacing",
         .configure =
             [](AdsUtilities& a) {
                 // The IronSource ad is ready, so it is the pacing wait that holds it back, again
                 // without an event.
                 a.intersAdmob = false;
                 a.intersIrs = true;
                 a.desTimeWaitInters = kLongPacing;
             },
         .ironSourceReady = true,
         .runsAtOnce = true},
        {.name = "ironSource shown",
         .configure = ironSourceOnly,
         .ironSourceReady = true,
         .showAt = "menu",
         .events = {"INTERSTITIAL_ADS"},
         .onStage = "IronSource/interstitial"},
    };
    for (const IntersCase& c : cases) {
        SCOPED_TRACE(c.name);
        Begin(c.sandbox, c.configure, c.startLoading);
        if (c.ironSourceReady) ReadyIronSource();
        app->network().Set(c.online);
        // Taken after loading, so events from the start of the game are not mixed with those of
        // the request.
        const std::size_t before = app->record().events.size();
        int runs = 0;
        ads().ShowInterstitial(c.showAt, [&runs] { ++runs; });
        EXPECT_EQ(runs, c.runsAtOnce ? 1 : 0);
        EXPECT_EQ(SentEventsSince(before), c.events);
        // The flag is already set inside the call, before any frame has passed, while the stage is
        // looked at only after the frames below.
        EXPECT_EQ(ads().isIntersShowing, c.onStage.has_value());
        Frames(2);
        EXPECT_EQ(NetworkOnStage(), c.onStage);
        EXPECT_EQ(runs, c.runsAtOnce ? 1 : 0) << "ran again later";
    }
}

TEST_F(AdsUtilitiesTest, ClosedInterstitialContinuesAfterANewPacingWaitAndReloads) {
    Begin({}, [](AdsUtilities& a) { a.desTimeWaitInters = 3; });
    // Together with the 0.5 s spent in Begin this passes the first 3 s wait; without it the
    // request would go on at once and there would be no ad to close.
    Seconds(3);
    int runs = 0;
    bool pacingWhenRun = false;
    ads().ShowInterstitial("", [&] {
        ++runs;
        // The flag is copied inside the continuation, because a check after the frames could not
        // tell whether the wait began before or after it.
        pacingWhenRun = ads().waitForInters;
    });
    Frames(2);
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(app->adStage().Close());
    Frames(2);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(pacingWhenRun) << "the pacing wait starts before the continuation runs";
    EXPECT_TRUE(ads().isIntersShowing) << "held after the close";
    Seconds(AdsUtilities::kShowingHoldSeconds);
    EXPECT_FALSE(ads().isIntersShowing);
    EXPECT_TRUE(Ready("Admob", "interstitial")) << "the next interstitial loaded";

    // Within the new pacing wait the next request goes on at once.
    ads().ShowInterstitial("", [&] { ++runs; });
    // The count rises within the call itself, from 1 to 2, and no ad comes on stage.
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(NetworkOnStage());
    Seconds(3);
    // The new wait has passed, so the ad is shown and the count stays at 2: this continuation
    // would run only when the ad is closed.
    ads().ShowInterstitial("", [&] { ++runs; });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(NetworkOnStage(), "Admob/interstitial");
}

TEST_F(AdsUtilitiesTest, InterstitialThatFailsToShowStillContinues) {
    // The ad loads normally and fails only when it is shown, so the request gets past the check
    // for a ready ad.
    Begin({{"ads", {{"Admob", {{"interstitial", {{"showFails", true}}}}}}}},
          [](AdsUtilities& a) { a.desTimeWaitInters = 0; });
    int runs = 0;
    ads().ShowInterstitial("", [&] { ++runs; });
    // The failure arrives in a later frame, so the continuation must not have run inside the call;
    // two frames later it has run exactly once.
    EXPECT_EQ(runs, 0);
    Frames(2);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(ads().isIntersShowing) << "cleared at once, no hold";
    EXPECT_TRUE(LogHas("error", "Interstitial ad failed to open full screen content"));
    Seconds(kLoadedSeconds);
    EXPECT_TRUE(Ready("Admob", "interstitial"));
}

// ---------------------------------------------------------------- rewarded gates

struct RewardCase {
    const char* name = "";
    json sandbox = {};                                  // the networks' and services' behaviour
    std::function<void(AdsUtilities&)> configure = {};  // the switches
    bool ironSourceReady = false;
    bool online = true;
    // Empty means the callback is not run inside the call, either because an ad goes on stage or
    // because the consent gate stops the request.
    std::optional<bool> answer = {};  // given inside the call, if any
    bool toast = false;               // "No ads avaiable!" shown
    std::vector<std::string> events = {};
    std::optional<std::string> onStage = {};  // the ad on screen two frames later, if any
};

// A free reward answers true without any ad. An unsettled consent stops the request silently: no
// answer, event or toast. After that the networks are asked in the order Admob, AppLovin,
// IronSource, and the first one switched on decides. Having no ad answers false at once, with a
// toast and an error event, also when no network is on, where an interstitial request sends
// nothing. Unlike interstitials, rewarded ads ignore noAds.
TEST_F(AdsUtilitiesTest, RewardedGatesInOrder) {
    const auto ironSourceOnly = [](AdsUtilities& a) {
        a.rewardAdmob = false;
        a.rewardIrs = true;
    };
    const std::vector<RewardCase> cases = {
        {.name = "free reward",
         .sandbox = NoFill("rewarded"),
         .configure = [](AdsUtilities& a) { a.freeReward = true; },
         .answer = true},
        {.name = "consent gate holds it",
         .sandbox = {{"consent", {{"required", true}}}},
         .configure =
             [this](AdsUtilities& a) {
                 a.cmp = true;
                 app->store().DeleteKey("cmp_accept");  // settled by an earlier case's start
             }},
        {.name = "consent settled passes",
         .configure =
             [this](AdsUtilities& a) {
                 a.cmp = true;
                 app->store().SetInt("cmp_accept", 1);
             },
         .events = {"VIDEO_REWARD"},
         .onStage = "Admob/rewarded"},
        {.name = "admob shown", .events = {"VIDEO_REWARD"}, .onStage = "Admob/rewarded"},
        {.name = "noAds still shows rewarded",
         .configure = [](AdsUtilities& a) { a.noAds = true; },
         .events = {"VIDEO_REWARD"},
         .onStage = "Admob/rewarded"},
        {.name = "admob no ad",
         .sandbox = NoFill("rewarded"),
         .answer = false,
         .toast = true,
         .events = {"VIDEO_REWARD_ERROR"}},
        {.name = "admob no ad offline",
         .sandbox = NoFill("rewarded"),
         .online = false,
         .answer = false,
         .toast = true,
         .events = {"VIDEO_REWARD_ERROR_NO_INTERNET"}},
        {.name = "applovin only answers no ad",
         .configure =
             [](AdsUtilities& a) {
                 // IronSource is switched on and ready, but AppLovin is asked first, so the answer
                 // is still that there is no ad.
                 a.rewardAdmob = false;
                 a.rewardAlv = true;
                 a.rewardIrs = true;
             },
         .ironSourceReady = true,
         .answer = false,
         .toast = true,
         .events = {"VIDEO_REWARD_ERROR"}},
        {.name = "no network switched on answers no ad",
         .configure = [](AdsUtilities& a) { a.rewardAdmob = false; },
         .answer = false,
         .toast = true,
         .events = {"VIDEO_REWARD_ERROR"}},
        {.name = "ironSource not available",
         .configure = ironSourceOnly,
         .answer = false,
         .toast = true,
         .events = {"VIDEO_REWARD_ERROR"}},
        {.name = "ironSource shown",
         .configure = ironSourceOnly,
         .ironSourceReady = true,
         .events = {"VIDEO_REWARD"},
         .onStage = "IronSource/rewarded"},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.name);
        Begin(c.sandbox, c.configure);
        if (c.ironSourceReady) ReadyIronSource();
        app->network().Set(c.online);
        const std::size_t before = app->record().events.size();
        const std::size_t toastsBefore = app->record().toasts.size();
        // Kept as a list, so a callback that runs twice fails the comparison as well as one that
        // gives the wrong value.
        std::vector<bool> answers;
        ads().ShowRewarded("", [&answers](bool earned) { answers.push_back(earned); });
        if (c.answer) {
            EXPECT_EQ(answers, std::vector<bool>{*c.answer});
        } else {
            EXPECT_TRUE(answers.empty());
        }
        EXPECT_EQ(SentEventsSince(before), c.events);
        // Fatal on a mismatch, because back() below needs at least one toast in the list.
        ASSERT_EQ(app->record().toasts.size(), toastsBefore + (c.toast ? 1 : 0));
        if (c.toast) {
            EXPECT_EQ(app->record().toasts.back(),
                      (json{{"text", "No ads avaiable!"}, {"seconds", 1.0}, {"native", false}}));
        }
        Frames(2);
        EXPECT_EQ(NetworkOnStage(), c.onStage);
        EXPECT_EQ(ads().isRewardShowing, c.onStage.has_value());
    }
}

TEST_F(AdsUtilitiesTest, ClosedRewardedAnswersWhetherEarnedAndReloads) {
    struct Case {
        const char* name;
        bool grant;
    };
    for (const Case c :
         {Case{.name = "earned", .grant = true}, Case{.name = "closed early", .grant = false}}) {
        SCOPED_TRACE(c.name);
        Begin({});
        std::vector<bool> answers;
        ads().ShowRewarded("", [&](bool earned) { answers.push_back(earned); });
        Frames(2);
        // Both ways close the ad; only the first grants the reward, and the answer must match:
        // true after the grant, false after a plain close.
        ASSERT_TRUE(c.grant ? app->adStage().GrantRewardAndClose() : app->adStage().Close());
        Frames(2);
        EXPECT_EQ(answers, std::vector<bool>{c.grant});
        EXPECT_TRUE(ads().isRewardShowing) << "held after the close";
        Seconds(AdsUtilities::kShowingHoldSeconds);
        EXPECT_FALSE(ads().isRewardShowing);
        EXPECT_TRUE(Ready("Admob", "rewarded"));
        // Checked again after the hold and the reload, so that a late second answer would be
        // caught.
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST_F(AdsUtilitiesTest, RewardedThatFailsToShowGivesNoAnswerAndReloads) {
    Begin({{"ads", {{"Admob", {{"rewarded", {{"showFails", true}}}}}}}});
    std::vector<bool> answers;
    ads().ShowRewarded("", [&](bool earned) { answers.push_back(earned); });
    Frames(2);
    // An interstitial that fails to show still runs its continuation, but here the callback is not
    // run; the flag is cleared and the next ad loads.
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(ads().isRewardShowing);
    EXPECT_TRUE(LogHas("error", "Rewarded ad failed to open full screen content"));
    Seconds(kLoadedSeconds);
    EXPECT_TRUE(Ready("Admob", "rewarded"));
}

// ---------------------------------------------------------------- banner

TEST_F(AdsUtilitiesTest, BannerShowsOnceAndHidesEvenWithNoAds) {
    Begin({}, {}, false);
    // The service's own banner, not the screens' placements (which load other units).
    auto ownBanners = [this] {
        std::size_t n = 0;
        // The comparison adds 1 for each visible banner with the service's own unit and 0 for the
        // rest.
        for (const auto& b : app->adStage().visibleBanners()) n += b.unit == ads().BannerID();
        return n;
    };
    // Showing needs a banner view, which exists only once loading has started, so this call leaves
    // the flag off and sends no event.
    ads().ShowBanner(true);
    EXPECT_FALSE(ads().isBannerShowing) << "no banner view before loading starts";
    EXPECT_EQ(EventCount("BANNER_ADS"), 0);

    FirebaseManager::fetchedComplete = true;
    ads().InitLoadAds();
    Seconds(kLoadedSeconds);
    EXPECT_TRUE(ownBanners() == 0) << "loaded hidden";
    ads().ShowBanner(true);
    // Repeated while the banner is showing, this must not send a second event, so the count stays
    // at 1.
    ads().ShowBanner(true);
    EXPECT_TRUE(ads().isBannerShowing);
    EXPECT_EQ(EventCount("BANNER_ADS"), 1);
    Frames(1);
    EXPECT_EQ(ownBanners(), 1u);

    ads().noAds = true;
    // noAds blocks showing but not hiding, so a banner already on screen can still be taken down.
    // The later show request is refused and the event count does not move.
    ads().ShowBanner(false);
    EXPECT_FALSE(ads().isBannerShowing);
    Frames(1);
    EXPECT_TRUE(ownBanners() == 0);
    ads().ShowBanner(true);
    EXPECT_FALSE(ads().isBannerShowing);
    EXPECT_EQ(EventCount("BANNER_ADS"), 1);
}

TEST_F(AdsUtilitiesTest, BannerOnBothNetworksIsReportedTwice) {
    // The Admob banner stays on as well. Each network's show sends its own event, so one call
    // gives two.
    Begin({}, [](AdsUtilities& a) { a.bannerIrs = true; });
    ads().ShowBanner(true);
    EXPECT_EQ(EventCount("BANNER_ADS"), 2);
}

// ---------------------------------------------------------------- creation, ids, pacing

TEST_F(AdsUtilitiesTest, FirstLaunchIsNotedOnceAndASecondServiceGoes) {
    EXPECT_TRUE(ads().firstOpen);
    EXPECT_EQ(app->store().GetInt("first_open"), 1);
    // Kept to prove that the first service stays the instance after a second one is added.
    AdsUtilities* first = &ads();
    auto& second = app->scene().CreateObject("AdsUtilities2");
    second.AddComponent<AdsUtilities>();
    // The second service is taken out together with its object, which is gone from the scene after
    // this frame.
    Frames(1);
    EXPECT_EQ(AdsUtilities::instance, first);
    EXPECT_EQ(app->scene().Find("AdsUtilities2"), nullptr);

    // The store outlives the restart, so first_open is already 1 and the new service no longer
    // sees a first launch.
    Start();
    EXPECT_FALSE(ads().firstOpen);
}

TEST_F(AdsUtilitiesTest, UnitIdsFollowTheSwitchesAndTestMode) {
    AdsUtilities& a = ads();
    a.adr_admobIntersId = "live-inters";
    a.adr_admobNativeId = "live-native";
    struct Case {
        bool admob, intersAdmob, testMode;
        std::string inters, native;
    };
    const std::string test(ads::admob_test::kInterstitial);
    const std::string native(ads::admob_test::kNativeAdvanced);
    // The interstitial id is empty unless both admob and intersAdmob are on; test mode then picks
    // between the test unit and the live one. The native id ignores both switches and follows test
    // mode alone.
    const Case cases[] = {
        {.admob = true, .intersAdmob = true, .testMode = true, .inters = test, .native = native},
        {.admob = true,
         .intersAdmob = true,
         .testMode = false,
         .inters = "live-inters",
         .native = "live-native"},
        {.admob = false, .intersAdmob = true, .testMode = true, .inters = "", .native = native},
        {.admob = true,
         .intersAdmob = false,
         .testMode = false,
         .inters = "",
         .native = "live-native"},
    };
    // The cases change one running service without a restart, so the ids must be worked out anew
    // at each call.
    for (const Case& c : cases) {
        a.admob = c.admob;
        a.intersAdmob = c.intersAdmob;
        a.isTestMode = c.testMode;
        EXPECT_EQ(a.IntersID(), c.inters);
        EXPECT_EQ(a.NativeID(), c.native);
    }
    // The scene loads the published test units in this build.
    Start();
    // The reference taken at the top belongs to the service from before the restart, so the new
    // one is read through ads().
    EXPECT_EQ(ads().BannerID(), ads::admob_test::kBanner);
    EXPECT_EQ(ads().RewardID(), ads::admob_test::kRewarded);
    EXPECT_EQ(ads().AOAID(), ads::admob_test::kAppOpen);
}

TEST_F(AdsUtilitiesTest, LoadingStartsOnceAndOnlyAfterRemoteValues) {
    Begin({}, {}, false);
    EXPECT_TRUE(LogHas("info", "Adapter: Admob is initialized.")) << "initialised before loading";
    // Without the remote values the call does nothing and leaves loadAdsStarted off, which is what
    // allows a later call to start loading.
    ads().InitLoadAds();
    EXPECT_FALSE(ads().loadAdsStarted);
    Seconds(kLoadedSeconds);
    EXPECT_FALSE(Ready("Admob", "interstitial"));

    FirebaseManager::fetchedComplete = true;
    ads().InitLoadAds();
    // The second call in a row must change nothing, as loading has already begun.
    ads().InitLoadAds();
    Seconds(kLoadedSeconds);
    EXPECT_TRUE(Ready("Admob", "interstitial"));
    EXPECT_TRUE(Ready("Admob", "rewarded"));
    EXPECT_EQ(ads().retryAttempt, 0);
}

TEST_F(AdsUtilitiesTest, PacingWaitsRealTimeAndNeverNegative) {
    struct Case {
        const char* name;
        int seconds;
        float timeScale;
        double runFor;
        bool waitingAfter;
    };
    const Case cases[] = {
        {.name = "runs its seconds",
         .seconds = 3,
         .timeScale = 1,
         .runFor = 2.8,
         .waitingAfter = true},
        {.name = "ends on time",
         .seconds = 3,
         .timeScale = 1,
         .runFor = 3.2,
         .waitingAfter = false},
        {.name = "in real time while the game is frozen",
         .seconds = 3,
         .timeScale = 0,
         .runFor = 3.2,
         .waitingAfter = false},
        {.name = "a negative value waits 0 s",
         .seconds = -30,
         .timeScale = 1,
         .runFor = 0.1,
         .waitingAfter = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin({}, {}, false);
        // Must be set before InitLoadAds, where the countdown begins. In the first case 0.5 s in
        // Begin and 2.8 s here make 3.3 s, yet the wait is still on, because its 3 s do not
        // include the time in Begin.
        ads().desTimeWaitInters = c.seconds;
        EXPECT_TRUE(ads().waitForInters) << "on from construction";
        // Changed only after Begin, so the start of the game runs at normal speed. At scale 0 game
        // time stands still, and the wait can end only if it counts real time.
        app->scene().time().timeScale = c.timeScale;
        FirebaseManager::fetchedComplete = true;
        ads().InitLoadAds();
        Seconds(c.runFor);
        EXPECT_EQ(ads().waitForInters, c.waitingAfter);
    }
}

// ---------------------------------------------------------------- retry schedule

TEST_F(AdsUtilitiesTest, FailedLoadsRetryOnTheDoublingScheduleOnlineOrOffline) {
    constexpr double kTolerance = 0.15;
    // The delay after failure n is 2 to the power n, held at 64 from the sixth on: 2, 4, 8, 16,
    // 32, 64, 64.
    const std::vector<double> schedule = {2, 4, 8, 16, 32, 64, 64};
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        // A load that fails without delay leaves only the retry wait between two failures, so the
        // gaps can be compared with the schedule directly.
        json sandbox = {
            {"ads", {{"Admob", {{"interstitial", {{"fill", false}, {"loadSeconds", 0}}}}}}}};
        Begin(
            sandbox,
            [this, online](AdsUtilities& a) {
                // Rewarded ads share the retry counter, and one that loads would set it back in
                // the middle of the schedule.
                a.rewardAdmob = false;
                a.bannerAdmob = false;
                app->network().Set(online);
            },
            false);
        FirebaseManager::fetchedComplete = true;
        ads().InitLoadAds();
        // Eight failures give the seven gaps. The schedule adds up to 190 s, so the limit of 400 s
        // leaves ample room.
        const auto gaps = FailureIntervals(static_cast<int>(schedule.size()) + 1, 400);
        ASSERT_EQ(gaps.size(), schedule.size());
        for (std::size_t i = 0; i < gaps.size(); ++i)
            EXPECT_NEAR(gaps[i], schedule[i], kTolerance) << i;
        // All eight failures are reported when online and none when offline, though the retries go
        // on just the same.
        EXPECT_EQ(EventCount("INTERSTITIAL_ADS_LOAD_FAIL"), online ? 8 : 0);
    }
}

TEST_F(AdsUtilitiesTest, ALoadedRewardedAdResetsTheCounterSharedWithInterstitials) {
    // Interstitials fail at about 0, 2 and 6 s (next try at 14 s); the rewarded ad arrives at 10 s.
    json sandbox = {{"ads",
                     {{"Admob",
                       {{"interstitial", {{"fill", false}, {"loadSeconds", 0}}},
                        {"rewarded", {{"loadSeconds", 10}}}}}}}};
    Begin(
        sandbox, [](AdsUtilities& a) { a.bannerAdmob = false; }, false);
    FirebaseManager::fetchedComplete = true;
    ads().InitLoadAds();
    // The failures come at about 0, 2, 6, 14 and 16 s. The reset at 10 s does not shorten the 8 s
    // wait already running, but it makes the failure at 14 s count as the first again, so the next
    // wait is 2 s and not 16.
    const auto gaps = FailureIntervals(5, 30);
    ASSERT_EQ(gaps.size(), 4u);
    EXPECT_NEAR(gaps[0], 2, 0.15);
    EXPECT_NEAR(gaps[1], 4, 0.15);
    EXPECT_NEAR(gaps[2], 8, 0.15);
    EXPECT_NEAR(gaps[3], 2, 0.15) << "the rewarded load set the shared counter back";
}

// ---------------------------------------------------------------- paid impressions

TEST_F(AdsUtilitiesTest, PaidImpressionsReachAttributionAndAnalyticsByFormat) {
    struct Case {
        const char* format;
        std::function<void(AdsUtilities&)> show;
        // Whether the format also sends an analytics event; attribution is expected for every
        // case.
        bool analytics;
    };
    const std::vector<Case> cases = {
        {.format = "interstitial",
         .show = [](AdsUtilities& a) { a.ShowInterstitial("", [] {}); },
         .analytics = true},
        {.format = "rewarded",
         .show = [](AdsUtilities& a) { a.ShowRewarded("", [](bool) {}); },
         .analytics = false},
        {.format = "banner",
         .show = [](AdsUtilities& a) { a.ShowBanner(true); },
         .analytics = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const json paid = {{"micros", 2500}, {"currency", "EUR"}};
        // The paid value is set for the format under test alone, and pacing is 0 so that the
        // interstitial is shown instead of being skipped.
        Begin({{"ads", {{"Admob", {{c.format, {{"paid", paid}}}}}}}},
              [](AdsUtilities& a) { a.desTimeWaitInters = 0; });
        c.show(ads());
        Frames(3);
        const auto& records = app->record().attribution;
        // Exactly one record shows that the impression was reported once and that nothing is left
        // from the case before.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0]["source"], "admob_sdk");
        EXPECT_EQ(records[0]["currency"], "EUR");
        // A paid rewarded ad reaches attribution only; interstitials and banners reach both.
        EXPECT_EQ(EventCount("ad_impression"), c.analytics ? 1 : 0);
        EXPECT_TRUE(LogHas("info", " paid 2500 EUR."));
    }
}

}  // namespace
}  // namespace teavora::test
