/*
 * Starts the game against a sandbox given as JSON, which decides how the dependency check and the
 * remote fetch turn out, and then checks what was applied. Results are read from the static flags
 * of FirebaseManager, from the ad service, and from the log, clipboard and toasts. The start-up
 * tests stop the clock before loading ends, because a later step would change one of the flags
 * they read. The parsing of level lists is checked directly, without a game.
 */
#include "Scripts/Services/FirebaseManager.h"

#include "Scripts/Services/AdsUtilities.h"
#include "platform/engine/Logger.h"
#include "support/GameFixture.h"

using nlohmann::json;
using teavora::test::GameFixture;

namespace {

class FirebaseManagerStartUp : public GameFixture {
  protected:
    // The start-up steps are over well before the loading screen finishes (at 1 s), which
    // sets the home-banner flag for any later return to the menu.
    static constexpr double kStartUpSeconds = 0.8;
    void StartWith(const json& sandbox) {
        Start(sandbox);
        Seconds(kStartUpSeconds);
    }
    // Reads the instance on each call, so after another Start a test doesn't keep a reference to
    // the earlier game's service.
    AdsUtilities& ads() { return *AdsUtilities::instance; }
};

// One way for start-up to fail: the sandbox that causes it, and the log line, with its level, that
// must tell of it.
struct FailedStart {
    const char* name;
    json sandbox;
    const char* logLevel;
    const char* logLine;
};

TEST_F(FirebaseManagerStartUp, EveryFailedStepLeavesTheRemoteValuesUnappliedAndNoAdLoading) {
    const FailedStart cases[] = {
        {"dependencies unavailable",
         {{"analytics", {{"dependencyStatus", "UnavailableMissing"}}}},
         "error",
         "Could not resolve all Firebase dependencies: UnavailableMissing"},
        {"fetch failed",
         {{"remoteConfig", {{"fetch", "failure"}}}},
         "info",
         "Fetch failed for unknown reason"},
        {"fetch throttled",
         {{"remoteConfig", {{"fetch", "throttled"}}}},
         "info",
         "Fetch throttled until 2026-12-22"},
        {"fetch pending",
         {{"remoteConfig", {{"fetch", "pending"}}}},
         "info",
         "Latest Fetch call still pending."},
        {"fetch cancelled",
         {{"remoteConfig", {{"fetch", "cancelled"}}}},
         "info",
         "Fetch canceled."},
        {"no network",
         {{"network", {{"reachable", false}}}},
         "info",
         "Fetch encountered an error."},
    };
    for (const auto& c : cases) {
        StartWith(c.sandbox);
        // This flag means that the start-up steps have ended, not that they succeeded: it is set
        // even when the dependencies are unavailable.
        EXPECT_TRUE(FirebaseManager::initComplete) << c.name;
        EXPECT_FALSE(FirebaseManager::fetchedComplete) << c.name;
        EXPECT_FALSE(FirebaseManager::bannerHome) << c.name;
        EXPECT_FALSE(ads().loadAdsStarted) << c.name;
        // A successful fetch without server values gives 30, so 35 shows that not even the
        // defaults were applied.
        EXPECT_EQ(ads().desTimeWaitInters, 35) << c.name << ": the service keeps its own interval";
        EXPECT_TRUE(LogHas(c.logLevel, c.logLine)) << c.name << "\n" << app->log().ToJson().dump(1);
        EXPECT_EQ(Dump()["adsReady"],
                  (json{{"Admob", json::array()}, {"IronSource", json::array()}}))
            << c.name;
    }
}

TEST_F(FirebaseManagerStartUp, SuccessfulFetchWithNoServerValuesAppliesTheDefaults) {
    // An empty sandbox lets the fetch succeed with no values, so what follows are the defaults:
    // the interval goes from the service's own 35 to 30.
    StartWith(json::object());
    EXPECT_TRUE(LogHas("info", "Fetch completed successfully!"));
    EXPECT_TRUE(FirebaseManager::fetchedComplete);
    EXPECT_TRUE(FirebaseManager::bannerHome);
    EXPECT_EQ(ads().desTimeWaitInters, 30);
    EXPECT_FALSE(ads().cmp);
    EXPECT_EQ(ads().SettingShowCMP, std::vector<int>{-1});
    EXPECT_TRUE(ads().loadAdsStarted);
}

TEST_F(FirebaseManagerStartUp, ServerValuesAreAppliedAndOnlyExactlyOneTurnsConsentOn) {
    StartWith({{"remoteConfig",
                {{"values",
                  {{"TIME_FOR_INTER_146", "12"},
                   {"CMP_ENABLED", "2"},
                   {"LEVEL_CMP", "3, 5,10"},
                   {"BANNER_HOME_146", "false"}}}}}});
    EXPECT_EQ(ads().desTimeWaitInters, 12);
    EXPECT_FALSE(ads().cmp) << "2 leaves the consent feature off";
    // The space in "3, 5,10" doesn't spoil the 5.
    EXPECT_EQ(ads().SettingShowCMP, (std::vector<int>{3, 5, 10}));
    EXPECT_FALSE(FirebaseManager::bannerHome);

    // A fresh start with the single value "1" shows the other side of the rule.
    StartWith({{"remoteConfig", {{"values", {{"CMP_ENABLED", "1"}}}}}});
    EXPECT_TRUE(ads().cmp);
}

TEST_F(FirebaseManagerStartUp, ValuesInTheWrongFormStillFinishTheApply) {
    StartWith({{"remoteConfig",
                {{"values", {{"TIME_FOR_INTER_146", "soon"}, {"BANNER_HOME_146", "maybe"}}}}}});
    // "soon" falls back to the default 30, not to the service's own 35, and "maybe" leaves the
    // banner at its default, true. One bad value must not stop the later steps, or ads would never
    // start loading.
    EXPECT_EQ(ads().desTimeWaitInters, 30);
    EXPECT_TRUE(FirebaseManager::bannerHome);
    EXPECT_TRUE(FirebaseManager::fetchedComplete);
    EXPECT_TRUE(ads().loadAdsStarted);
    EXPECT_TRUE(LogHas("warning", "TIME_FOR_INTER_146 is not an integer"));
}

TEST_F(FirebaseManagerStartUp, TokenIsCopiedOnlyWhenTheSceneAsksForIt) {
    Seconds(2);
    EXPECT_TRUE(app->record().clipboard.empty());

    Start({{"messaging", {{"token", "device-token-42"}}}});
    app->context().firebase->getTokenFirebase = true;  // before the dependency check finishes
    Seconds(2);
    // Comparing the whole list also proves that the token is copied just once.
    EXPECT_EQ(app->record().clipboard, std::vector<std::string>{"device-token-42"});
    ASSERT_FALSE(app->record().toasts.empty());
    EXPECT_EQ(app->record().toasts.back()["text"], "copied Token Firebase to Clipboard");
}

TEST(FirebaseManagerLevels, ParsesCommaSeparatedIntegersAndSkipsTheRest) {
    teavora::engine::NullLogger log;
    // Entries that aren't whole integers are dropped, not cut short: "1.5,4" gives {4}, not {1,
    // 4}. When nothing usable is left, as with "x" or an empty text, the result is {-1} and not an
    // empty list.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"-1", {-1}},     {"3,5,10", {3, 5, 10}}, {" 3 , 5 ", {3, 5}},
        {"3,,5", {3, 5}}, {"3,5,", {3, 5}},       {"x", {-1}},
        {"", {-1}},       {"2,abc,7", {2, 7}},    {"1.5,4", {4}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(FirebaseManager::ParseLevels(text, log), expected) << '"' << text << '"';
    }
}

}  // namespace
