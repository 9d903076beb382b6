/*
 * Drives SimulatedAnalytics with a scene that the tests step by hand, so time passes in amounts a
 * test chooses. The dependency check tests set the sandbox JSON, start the check, run frames and
 * then look at what the continuation stored. The event tests call LogEvent and read the outcome
 * back at once, without running frames, from the shared record, the error log and the events file
 * in dataDir.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "ServiceTestScene.h"
#include "platform/services/SimulatedAnalytics.h"

namespace teavora::platform::testing {
namespace {

class AnalyticsTest : public ServiceTestScene {
  protected:
    // The base fixture is constructed first, so the objects passed here already exist. Test bodies
    // call UseSandbox after this point, so the tests count on sandbox settings still taking effect
    // after construction.
    SimulatedAnalytics analytics{scene, sandbox, record, dataDir};
};

struct CheckCase {
    const char* sandbox;
    DependencyStatus expected;
};

class AnalyticsDependencyCheck : public AnalyticsTest,
                                 public ::testing::WithParamInterface<CheckCase> {};

TEST_P(AnalyticsDependencyCheck, AnswersOffTheMainThreadAfterTheCheckTime) {
    UseSandbox(GetParam().sandbox);
    // An empty optional means "not answered yet", which no DependencyStatus value could express.
    std::optional<DependencyStatus> status;
    std::thread::id answeredOn;
    int calls = 0;
    analytics.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        status = s;
        answeredOn = std::this_thread::get_id();
        ++calls;
    });
    EXPECT_FALSE(status) << "answered inside the call";
    // Stops two frames short of the 0.1 s default. The three frames run next end one frame past
    // it, so the answer is pinned to a narrow window without depending on the exact frame.
    RunSeconds(0.1 - 2 * kFrameSeconds);
    EXPECT_FALSE(status) << "answered before checkSeconds";
    RunSeconds(3 * kFrameSeconds);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, GetParam().expected);
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    // Keeps the scene running well past the answer, so that a repeated call would show up in the
    // count.
    RunSeconds(1);
    EXPECT_EQ(calls, 1);
}

// The empty object shows the default, Available. "Broken" matches neither of the other two
// outcomes and has to come back as UnavailableOther instead of being taken for Available.
INSTANTIATE_TEST_SUITE_P(
    Analytics, AnalyticsDependencyCheck,
    ::testing::Values(CheckCase{"{}", DependencyStatus::Available},
                      CheckCase{R"({"analytics": {"dependencyStatus": "UnavailableMissing"}})",
                                DependencyStatus::UnavailableMissing},
                      CheckCase{R"({"analytics": {"dependencyStatus": "Broken"}})",
                                DependencyStatus::UnavailableOther}));

TEST_F(AnalyticsTest, CheckTimeFollowsTheSandbox) {
    UseSandbox(R"({"analytics": {"checkSeconds": 2}})");
    bool answered = false;
    analytics.CheckAndFixDependenciesAsync([&](DependencyStatus) { answered = true; });
    // With checkSeconds at 2, the check is still open at 1.9 s and has answered by 2.1 s. The 0.1
    // s default would already fail the first expectation.
    RunSeconds(1.9);
    EXPECT_FALSE(answered);
    RunSeconds(0.2);
    EXPECT_TRUE(answered);
}

TEST_F(AnalyticsTest, AFailingContinuationIsLoggedNotThrownIntoTheFrame) {
    analytics.CheckAndFixDependenciesAsync(
        [](DependencyStatus) { throw std::runtime_error("boom"); });
    // The continuation runs on another thread, where an escaping exception would end the whole
    // process. It therefore has to be caught there and turned into one log entry; 0.2 s is enough
    // to pass the 0.1 s check time.
    EXPECT_NO_THROW(RunSeconds(0.2));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("boom"), std::string::npos);
}

TEST_F(AnalyticsTest, EventNamesFollowTheServiceRules) {
    // The rows cover the length limit (40 characters pass, 41 do not), the empty name, characters
    // other than ASCII letters, digits and underscores, the prefixes firebase_, google_ and ga_,
    // and a first character that is not a letter. A trailing underscore is fine.
    struct Case {
        std::string name;
        bool sent;
    } cases[] = {
        {"PLAY_DIY", true},
        {"INTERSTITIAL_ADS_", true},
        {"BUMBER_CUP_NOMMAL_1", true},
        {"ad_impression", true},
        {std::string(40, 'A'), true},
        {std::string(41, 'A'), false},
        {"", false},
        {"BAD-NAME", false},
        {"TWO WORDS", false},
        {"CAF\xC3\x89", false},
        {"firebase_open", false},
        {"google_ads", false},
        {"ga_session", false},
        {"1ST_CUP", false},
        {"_LEADING", false},
    };
    for (const Case& c : cases) analytics.LogEvent(c.name);
    // Rejected events are recorded too, which is what lets the loop below match record entries to
    // cases by index.
    ASSERT_EQ(record.events.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(record.events[i]["name"], cases[i].name);
        EXPECT_EQ(record.events[i]["sent"], cases[i].sent);
        EXPECT_EQ(record.events[i]["params"], nlohmann::json::array());
    }
}

TEST_F(AnalyticsTest, ParametersKeepTheirOrderAndTypes) {
    // Alphabetical order would put count and currency before value, so the expected array shows
    // that call order is kept. The count, 2 to the power 40, does not fit in 32 bits and would
    // expose a narrowed integer.
    analytics.LogEvent("ad_impression", {{"ad_platform", "AdMob"},
                                         {"value", 0.0125},
                                         {"count", std::int64_t{1} << 40},
                                         {"currency", "USD"}});
    ASSERT_EQ(record.events.size(), 1u);
    EXPECT_EQ(record.events[0]["sent"], true);
    EXPECT_EQ(record.events[0]["params"], nlohmann::json::parse(R"([
        {"name": "ad_platform", "value": "AdMob"}, {"name": "value", "value": 0.0125},
        {"name": "count", "value": 1099511627776}, {"name": "currency", "value": "USD"}])"));
}

TEST_F(AnalyticsTest, ParametersBeyondTheLimitsAreDiscardedAndTheEventStillSent) {
    std::vector<AnalyticsParameter> params;
    params.emplace_back("ok_100", std::string(100, 'x'));
    params.emplace_back("long_101", std::string(101, 'x'));
    // 100 characters of two bytes each: counted as characters, kept.
    std::string wide;
    for (int i = 0; i < 100; ++i) wide += "\xC3\xA9";
    params.emplace_back("wide_100", wide);
    params.emplace_back("bad name", 1);
    params.emplace_back("firebase_x", 1);
    params.emplace_back(std::string(41, 'p'), 1);
    // Six parameters are already in the list, so this adds p0 to p23 to reach 30. Four of the six
    // are invalid and use up no place: ok_100, wide_100 and p0 to p22 make the 25 kept.
    for (int i = 0; params.size() < 30; ++i) params.emplace_back("p" + std::to_string(i), i);
    analytics.LogEvent("MANY", params);

    // The checked at() throws if nothing was recorded, so the plain index in the next line is
    // reached only when entry 0 exists.
    const nlohmann::json& kept = record.events.at(0)["params"];
    EXPECT_EQ(record.events[0]["sent"], true);
    ASSERT_EQ(kept.size(), 25u);
    EXPECT_EQ(kept[0]["name"], "ok_100");
    EXPECT_EQ(kept[1]["name"], "wide_100");
    EXPECT_EQ(kept[2]["name"], "p0");
    EXPECT_EQ(kept[24]["name"], "p22");  // p23 on would be the 26th and later
}

TEST_F(AnalyticsTest, ADroppedEventKeepsNoParameters) {
    // The parameter itself is valid; it is lost only because the ga_ prefix rejects the event.
    analytics.LogEvent("ga_thing", {{"value", 1.0}});
    EXPECT_EQ(record.events.at(0)["sent"], false);
    EXPECT_EQ(record.events[0]["params"], nlohmann::json::array());
}

TEST_F(AnalyticsTest, EachEventIsOneLineOfEventsJsonl) {
    analytics.LogEvent("PLAY_NORMAL");
    // The leading digit makes this the one rejected event of the three, so only its line is
    // expected to carry a reason.
    analytics.LogEvent("9LIVES");
    analytics.LogEvent("ad_impression", {{"value", 2.5}, {"currency", "USD"}, {"bad-name", 1}});
    const auto lines = ReadLines(SimulatedAnalytics::kEventsFileName);
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const char* key : {"name", "sent", "params"})
            EXPECT_EQ(lines[i][key], record.events[i][key]) << i << " " << key;
    }
    EXPECT_TRUE(lines[1].contains("reason"));
    EXPECT_FALSE(lines[0].contains("reason"));
    // Only bad-name, with its hyphen, is discarded; value and currency stay in params.
    EXPECT_EQ(lines[2]["discarded"].size(), 1u);
    // Each line is the JSON writer's own compact form (keys sorted, no spaces).
    std::ifstream in(dataDir / SimulatedAnalytics::kEventsFileName);
    for (std::string text; std::getline(in, text);)
        EXPECT_EQ(text, nlohmann::json::parse(text).dump());
}

TEST_F(AnalyticsTest, AnUnwritableDataDirectoryIsReportedOnceAndEventsStillRecorded) {
    // Removing the directory after the service was built makes both writes below fail. The second
    // failure must not add another error, and neither may stop the event from reaching the record.
    std::filesystem::remove_all(dataDir);
    analytics.LogEvent("PLAY_NORMAL");
    analytics.LogEvent("PLAY_DIY");
    EXPECT_EQ(record.events.size(), 2u);
    EXPECT_EQ(log.errors.size(), 1u);
}

}  // namespace
}  // namespace teavora::platform::testing
