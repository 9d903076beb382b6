/*
 * Follows SimulatedRemoteConfig from defaults through fetch to activation, using simulated frames,
 * a simulated calendar and a switchable network. A fetch only stores values; GetValue keeps
 * answering from the defaults, or from a static fallback, until an activation makes the fetched
 * values current. Continuations run in a later frame on the main thread, so the tests start a
 * step, run frames and then read what the continuation captured. The calendar decides when a
 * throttle ends and when a cached fetch expires. The last test needs no scene and checks how
 * ConfigValue converts text.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "ServiceTestScene.h"
#include "platform/services/SimulatedAnalytics.h"
#include "platform/services/SimulatedRemoteConfig.h"

namespace teavora::platform::testing {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

// The defaults mix integers, a boolean and text on purpose. LEVEL_CMP is text that also reads as a
// number, which the tests use to show that conversion happens on reading. The explicit
// std::int64_t keeps the integers apart from the boolean.
const ConfigDefaults kGameDefaults = {{"TIME_FOR_INTER_146", std::int64_t{30}},
                                      {"BANNER_HOME_146", true},
                                      {"CMP_ENABLED", std::int64_t{0}},
                                      {"LEVEL_CMP", "-1"}};

class RemoteConfigTest : public ServiceTestScene {
  protected:
    // Members are initialised before this body runs, so kStart already has its value, and config
    // is built before the calendar is set.
    RemoteConfigTest() { scene.calendar().Simulate(kStart); }

    // Fetches with no cache and runs frames until the continuation has run (or a time limit).
    std::optional<FetchTaskResult> FetchNow(double cacheSeconds = 0) {
        // The result stays empty if the continuation has not run within 120 frames, so a caller
        // comparing it with an expected result fails instead of looping forever. A cacheSeconds of
        // 0 forces a real fetch, which takes 0.3 s by default.
        std::optional<FetchTaskResult> result;
        config.FetchAsync(cacheSeconds, [&](FetchTaskResult r) { result = r; });
        for (int i = 0; i < 120 && !result; ++i) RunFrames(1);
        return result;
    }
    // One frame is enough for an activation to continue. An empty return means the continuation
    // did not run, which is different from false, meaning there was nothing new to activate.
    std::optional<bool> ActivateNow() {
        std::optional<bool> activated;
        config.ActivateAsync([&](bool a) { activated = a; });
        RunFrames(1);
        return activated;
    }

    // A fixed point 20000 days after the clock's epoch, so expected times do not depend on the day
    // the tests run.
    const std::chrono::system_clock::time_point kStart =
        std::chrono::system_clock::time_point{} + hours(24 * 20000);
    SimulatedRemoteConfig config{scene, sandbox, network};
};

TEST_F(RemoteConfigTest, DefaultsAreReadableBeforeAnyFetch) {
    bool done = false;
    config.SetDefaultsAsync(kGameDefaults, [&] { done = true; });
    EXPECT_FALSE(done) << "continued inside the call";
    // The values can be read before any frame has run; only the continuation waits for the next
    // one.
    EXPECT_EQ(config.GetValue("TIME_FOR_INTER_146").LongValue().value, 30);
    EXPECT_EQ(config.GetValue("TIME_FOR_INTER_146").source(), ValueSource::Default);
    EXPECT_TRUE(config.GetValue("BANNER_HOME_146").BooleanValue().value);
    EXPECT_EQ(config.GetValue("LEVEL_CMP").StringValue(), "-1");
    EXPECT_EQ(config.GetValue("LEVEL_CMP").LongValue().value, -1);
    RunFrames(1);
    EXPECT_TRUE(done);
}

TEST_F(RemoteConfigTest, AMissingKeyReadsAsTheStaticDefault) {
    // A static value reads as 0, false and empty text with no error flag. This differs from a
    // remote value holding empty text, whose LongValue does report an error in the conversion test
    // below.
    const ConfigValue v = config.GetValue("home_banner");
    EXPECT_EQ(v.source(), ValueSource::Static);
    EXPECT_EQ(v.LongValue().value, 0);
    EXPECT_FALSE(v.LongValue().error);
    EXPECT_FALSE(v.BooleanValue().value);
    EXPECT_FALSE(v.BooleanValue().error);
    EXPECT_EQ(v.StringValue(), "");
}

// The task result and the fetch status are separate answers and need not agree: the "pending" case
// completes its task while the status still says Pending.
struct FetchCase {
    const char* label;
    const char* sandbox;
    bool reachable;
    FetchTaskResult result;
    LastFetchStatus status;
    FetchFailureReason reason;
};

class RemoteConfigFetch : public RemoteConfigTest,
                          public ::testing::WithParamInterface<FetchCase> {};

TEST_P(RemoteConfigFetch, EndsAsTheSandboxSays) {
    const FetchCase& c = GetParam();
    UseSandbox(c.sandbox);
    network.Set(c.reachable);
    std::optional<FetchTaskResult> result;
    std::thread::id continuedOn;
    std::chrono::system_clock::time_point continuedAt;
    config.FetchAsync(0, [&](FetchTaskResult r) {
        result = r;
        continuedOn = std::this_thread::get_id();
        // The calendar is read inside the continuation so that the throttle end can be compared
        // exactly with this moment plus the default 3600 s. Reading it after the remaining frames
        // could give a later time.
        continuedAt = scene.calendar().NowUtc();
    });
    EXPECT_FALSE(result) << "continued inside the call";
    // The status changes inside the call itself, before any frame has run.
    EXPECT_EQ(config.info().lastFetchStatus, LastFetchStatus::Pending);
    // Runs to two frames before the 0.3 s default; the next three frames end one frame after it.
    RunSeconds(0.3 - 2 * kFrameSeconds);
    EXPECT_FALSE(result) << "continued before fetchSeconds";
    RunSeconds(3 * kFrameSeconds);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, c.result);
    EXPECT_EQ(continuedOn, std::this_thread::get_id());
    const ConfigInfo info = config.info();
    EXPECT_EQ(info.lastFetchStatus, c.status);
    EXPECT_EQ(info.lastFetchFailureReason, c.reason);
    if (c.reason == FetchFailureReason::Throttled) {
        EXPECT_EQ(info.throttledEndTime, continuedAt + seconds(3600));
    }
}

// The offline case uses the same sandbox as the success case, so the unreachable network alone
// turns it into a failure. The labels become part of the test names, where GoogleTest requires
// them to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    RemoteConfig, RemoteConfigFetch,
    ::testing::Values(FetchCase{"success", "{}", true, FetchTaskResult::Completed,
                                LastFetchStatus::Success, FetchFailureReason::Invalid},
                      FetchCase{"failure", R"({"remoteConfig": {"fetch": "failure"}})", true,
                                FetchTaskResult::Faulted, LastFetchStatus::Failure,
                                FetchFailureReason::Error},
                      FetchCase{"throttled", R"({"remoteConfig": {"fetch": "throttled"}})", true,
                                FetchTaskResult::Faulted, LastFetchStatus::Failure,
                                FetchFailureReason::Throttled},
                      FetchCase{"pending", R"({"remoteConfig": {"fetch": "pending"}})", true,
                                FetchTaskResult::Completed, LastFetchStatus::Pending,
                                FetchFailureReason::Invalid},
                      FetchCase{"cancelled", R"({"remoteConfig": {"fetch": "cancelled"}})", true,
                                FetchTaskResult::Cancelled, LastFetchStatus::Failure,
                                FetchFailureReason::Error},
                      FetchCase{"offline", "{}", false, FetchTaskResult::Faulted,
                                LastFetchStatus::Failure, FetchFailureReason::Error}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RemoteConfigTest, ThrottlingLastsForThrottleSecondsOfTheCalendar) {
    UseSandbox(R"({"remoteConfig": {"fetch": "throttled", "throttleSeconds": 600}})");
    ASSERT_EQ(FetchNow(), FetchTaskResult::Faulted);
    const auto end = config.info().throttledEndTime;
    // The end counts from the moment the fetch finishes, a fraction of a second after kStart, so
    // the check allows a second either side of 600.
    EXPECT_GT(end, kStart + seconds(599));
    EXPECT_LT(end, kStart + seconds(601));

    // The server would answer now, but the throttle still holds with the same end.
    UseSandbox(R"({"remoteConfig": {"values": {"LEVEL_CMP": "3"}}})");
    // FetchNow passes a zero expiration, so this answer cannot come from a cache. The refused
    // attempt must not push the end further out either.
    ASSERT_EQ(FetchNow(), FetchTaskResult::Faulted);
    EXPECT_EQ(config.info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(config.info().throttledEndTime, end);

    // Moves the calendar to exactly the end time, which already counts as outside the throttle.
    scene.calendar().Simulate(end);
    ASSERT_EQ(FetchNow(), FetchTaskResult::Completed);
    EXPECT_EQ(config.info().lastFetchStatus, LastFetchStatus::Success);
}

TEST_F(RemoteConfigTest, ActivateMakesFetchedValuesActiveOnce) {
    // The values arrive as a JSON number, a string and a boolean, and all three must be readable
    // through ConfigValue after activation. LEVEL_CMP is left out to show that a key the server
    // does not send keeps its default.
    UseSandbox(R"({"remoteConfig": {"values": {
        "TIME_FOR_INTER_146": 45, "CMP_ENABLED": "1", "BANNER_HOME_146": false}}})");
    // A null continuation is accepted for callers that do not need to know when the defaults are
    // set.
    config.SetDefaultsAsync(kGameDefaults, nullptr);
    EXPECT_EQ(ActivateNow(), false) << "nothing fetched yet";
    ASSERT_EQ(FetchNow(), FetchTaskResult::Completed);
    EXPECT_EQ(config.GetValue("TIME_FOR_INTER_146").LongValue().value, 30)
        << "fetched values wait for activation";

    EXPECT_EQ(ActivateNow(), true);
    EXPECT_EQ(ActivateNow(), false) << "already active";
    const ConfigValue interval = config.GetValue("TIME_FOR_INTER_146");
    EXPECT_EQ(interval.source(), ValueSource::Remote);
    EXPECT_EQ(interval.LongValue().value, 45);
    EXPECT_EQ(config.GetValue("CMP_ENABLED").LongValue().value, 1);
    const ConfigValue banner = config.GetValue("BANNER_HOME_146");
    EXPECT_FALSE(banner.BooleanValue().value);
    EXPECT_FALSE(banner.BooleanValue().error);
    // The boolean reads as the word false, which is a valid boolean but not a number, so only the
    // numeric reading reports an error.
    EXPECT_TRUE(banner.LongValue().error);
    EXPECT_EQ(config.GetValue("LEVEL_CMP").source(), ValueSource::Default);
}

TEST_F(RemoteConfigTest, AFailedFetchLeavesNothingToActivate) {
    // The sandbox does hold a value, so a failed fetch that stored it anyway would be noticed. No
    // defaults are set, which is why the key falls through to Static.
    UseSandbox(R"({"remoteConfig": {"fetch": "failure", "values": {"LEVEL_CMP": "3"}}})");
    ASSERT_EQ(FetchNow(), FetchTaskResult::Faulted);
    EXPECT_EQ(ActivateNow(), false);
    EXPECT_EQ(config.GetValue("LEVEL_CMP").source(), ValueSource::Static);
}

TEST_F(RemoteConfigTest, ARecentFetchServesTheDefaultCacheButNotAZeroExpiration) {
    ASSERT_EQ(FetchNow(), FetchTaskResult::Completed);
    const auto fetchedAt = config.info().fetchTime;

    std::optional<FetchTaskResult> cached;
    // Without an expiration argument the 12 h default applies. The earlier fetch is fresh enough,
    // so the answer comes in the next frame, without the 0.3 s of a real fetch, and fetchTime
    // stays as it was.
    config.FetchAsync([&](FetchTaskResult r) { cached = r; });
    EXPECT_FALSE(cached);
    RunFrames(1);
    EXPECT_EQ(cached, FetchTaskResult::Completed) << "the 12 h cache should answer at once";
    EXPECT_EQ(config.info().fetchTime, fetchedAt);

    std::optional<FetchTaskResult> fresh;
    config.FetchAsync(0, [&](FetchTaskResult r) { fresh = r; });
    RunFrames(1);
    EXPECT_FALSE(fresh) << "a zero expiration must go to the server";
    // Together with the frame already run, this takes the fetch past its 0.3 s.
    RunSeconds(0.3);
    EXPECT_EQ(fresh, FetchTaskResult::Completed);
    EXPECT_GT(config.info().fetchTime, fetchedAt);

    // Sets the age of the last fetch to exactly 12 h, which already counts as expired. One frame
    // without an answer is then enough to show that the cache was not used.
    scene.calendar().Simulate(config.info().fetchTime + hours(12));
    std::optional<FetchTaskResult> expired;
    config.FetchAsync([&](FetchTaskResult r) { expired = r; });
    RunFrames(1);
    EXPECT_FALSE(expired) << "after 12 h the cache no longer serves";
}

// The game starts remote configuration from the analytics check's continuation, off the main
// thread; every later step must still come back to the main thread.
TEST_F(RemoteConfigTest, CallsFromTheCheckWorkerContinueOnTheMainThread) {
    SimulatedAnalytics analytics(scene, sandbox, record, dataDir);
    const std::thread::id mainThread = std::this_thread::get_id();
    // Filled from two threads but never by both at once, because each step is started by the
    // continuation before it.
    std::vector<std::thread::id> threads;
    std::optional<bool> activated;
    analytics.CheckAndFixDependenciesAsync([&](DependencyStatus) {
        threads.push_back(std::this_thread::get_id());
        config.SetDefaultsAsync(kGameDefaults, [&] {
            threads.push_back(std::this_thread::get_id());
            config.FetchAsync(0, [&](FetchTaskResult) {
                threads.push_back(std::this_thread::get_id());
                config.ActivateAsync([&](bool a) {
                    threads.push_back(std::this_thread::get_id());
                    activated = a;
                });
            });
        });
    });
    // Leaves room for the whole chain: 0.1 s for the check, 0.3 s for the fetch and a frame or so
    // for each of the other steps.
    RunSeconds(1);
    ASSERT_EQ(threads.size(), 4u);
    EXPECT_NE(threads[0], mainThread);
    // Entry 0 is the analytics check's own continuation, the only one expected off the main
    // thread.
    for (std::size_t i = 1; i < threads.size(); ++i) EXPECT_EQ(threads[i], mainThread) << i;
    EXPECT_EQ(activated, true);
}

TEST(RemoteConfigValue, ConvertsAsTheRealServiceDoes) {
    // A failed conversion gives 0 or false together with its error flag. Only "1" and "0" read
    // without error both as a number and as a boolean; "2" is a number but not a boolean. The
    // boolean words are accepted in either case. One above INT64_MAX is an error with value 0, not
    // a clamped maximum, and empty text is a valid false but not a valid number.
    struct Case {
        const char* text;
        std::int64_t longValue;
        bool longError;
        bool boolValue;
        bool boolError;
    } cases[] = {
        {"30", 30, false, false, true},
        {"-1", -1, false, false, true},
        {"+7", 7, false, false, true},
        {"1", 1, false, true, false},
        {"0", 0, false, false, false},
        {"9223372036854775807", INT64_MAX, false, false, true},
        {"9223372036854775808", 0, true, false, true},
        {"true", 0, true, true, false},
        {"TRUE", 0, true, true, false},
        {"t", 0, true, true, false},
        {"Yes", 0, true, true, false},
        {"y", 0, true, true, false},
        {"on", 0, true, true, false},
        {"false", 0, true, false, false},
        {"F", 0, true, false, false},
        {"no", 0, true, false, false},
        {"N", 0, true, false, false},
        {"off", 0, true, false, false},
        {"", 0, true, false, false},
        {"maybe", 0, true, false, true},
        {"1.5", 0, true, false, true},
        {" 3 ", 3, false, false, true},  // white space around a number is read past
        {"3,5", 0, true, false, true},
        {"2", 2, false, false, true},
    };
    for (const Case& c : cases) {
        // The added quotes make the empty text and the one with surrounding spaces recognisable in
        // a failure message.
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        const ConfigValue v(c.text, ValueSource::Remote);
        EXPECT_EQ(v.LongValue().value, c.longValue);
        EXPECT_EQ(v.LongValue().error, c.longError);
        EXPECT_EQ(v.BooleanValue().value, c.boolValue);
        EXPECT_EQ(v.BooleanValue().error, c.boolError);
        // Conversion leaves the text alone: " 3 " reads as 3 but is still returned with its
        // spaces.
        EXPECT_EQ(v.StringValue(), c.text);
    }
}

}  // namespace
}  // namespace teavora::platform::testing
