/*
 * Feeds values at and beyond the accepted limits to the calendar, the script parser, the input
 * layer, the sandbox file reader and the remote config integers. Two kinds of outcome are
 * expected: text from a user is refused with a message that names the place, while values arriving
 * at run time are held at a limit. Script errors are collected through ParseError, and tests that
 * depend on local time fix the zone with ZoneFor first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cmath>
#include <limits>
#include <string>

#include "FakeScenarioTarget.h"
#include "Scripts/Services/FirebaseManager.h"
#include "platform/desktop/headless/ScriptParser.h"
#include "platform/engine/Calendar.h"
#include "platform/engine/Logger.h"
#include "platform/input/Input.h"
#include "platform/services/ConfigValue.h"
#include "platform/services/Sandbox.h"
#include "support/TempDir.h"

namespace teavora::test {
namespace {

using engine::Calendar;
using ::testing::HasSubstr;

std::string ParseError(const std::string& text) {
    headless::fake::FakeScenarioTarget modes;
    std::string error;
    if (headless::ScriptParser(modes).Parse("wait 1\n" + text, "play.txt", error)) return "";
    return error;
}

// The local time zone for one test.
class ZoneFor {
  public:
    explicit ZoneFor(const char* zone) {
        // The old value is copied before setenv runs, because the pointer from getenv may not stay
        // valid once the variable changes.
        if (const char* old = getenv("TZ")) saved_ = old;
        setenv("TZ", zone, 1);
        // The C library keeps its own zone state; tzset makes it read the changed TZ, here and
        // again after the restore.
        tzset();
    }
    ~ZoneFor() {
        if (saved_.empty()) {
            unsetenv("TZ");
        } else {
            setenv("TZ", saved_.c_str(), 1);
        }
        tzset();
    }

  private:
    std::string saved_;
};

TEST(ClockRange, OnlyYearsTheClockHoldsAreAcceptedAndTheErrorSaysWhich) {
    ZoneFor utc("UTC0");
    EXPECT_TRUE(Calendar::ParseLocal("1970-01-01T00:00:00"));
    EXPECT_TRUE(Calendar::ParseLocal("2199-12-31T23:59:59"));
    // The two inner values are one second before the first accepted time and one minute-precision
    // step after the last, so an off-by-one in either bound shows up.
    for (const char* outside :
         {"0000-01-01T00:00", "1969-12-31T23:59:59", "2200-01-01T00:00", "9999-12-31T23:59:59"}) {
        EXPECT_FALSE(Calendar::ParseLocal(outside)) << outside;
        EXPECT_THAT(Calendar::ParseError(outside), HasSubstr("1970 to 2199")) << outside;
    }
    // A date that does not exist gets a different message from one outside the years: 2023 is no
    // leap year, so 29 February is malformed, not out of range.
    EXPECT_THAT(Calendar::ParseError("2023-02-29T00:00"), HasSubstr("not a local date-time"));
    EXPECT_EQ(ParseError("clock 9999-12-31T23:59"),
              "play.txt:2: clock: '9999-12-31T23:59' is outside the calendar's years (1970 to "
              "2199)");
}

TEST(ClockRange, TheSecondBeforeTheEpochIsAValidLocalTime) {
    ZoneFor eastOfUtc("UTC-1");  // local 00:59:59 on 1 January 1970 is 23:59:59 UTC the day before
    const auto t = Calendar::ParseLocal("1970-01-01T00:59:59");
    ASSERT_TRUE(t);
    // 00:59:59 is 3599 seconds into the local day, and 3599 - 3600 = -1. That is also the value
    // mktime returns on failure, so -1 alone cannot be taken as an error.
    EXPECT_EQ(*t, std::chrono::system_clock::from_time_t(-1));
}

TEST(ClockRange, TheSimulatedClockStopsAtItsEndInsteadOfWrapping) {
    Calendar calendar;
    // Leaves one second of room, while the loop advances 120/60 = 2 seconds; the end is reached
    // about halfway and the remaining steps must not move past it.
    calendar.Simulate(Calendar::TimePoint::max() - std::chrono::seconds(1));
    for (int i = 0; i < 120; ++i) calendar.Advance(1.0 / 60);
    EXPECT_EQ(calendar.NowUtc(), Calendar::TimePoint::max());
    // A single huge step must stop at the same end, although 1e300 seconds cannot be represented
    // in the clock's duration.
    calendar.Advance(1e300);
    EXPECT_EQ(calendar.NowUtc(), Calendar::TimePoint::max());
}

TEST(SensorRange, TheParserRefusesReadingsNoSensorGivesAndTheInputLayerHoldsThem) {
    const std::string huge = "1" + std::string(61, '0');  // finite as a double, infinite as a float
    EXPECT_THAT(ParseError("accel " + huge + " 0 0"), HasSubstr("play.txt:2: accel:"));
    EXPECT_THAT(ParseError("accel 0 -17 0"), HasSubstr("beyond what a sensor reports (16 g)"));
    // The limit is inclusive: 16 g passes and 17 g does not, in either direction along the axis.
    EXPECT_EQ(ParseError("accel 0 -16 0"), "");
    EXPECT_THAT(ParseError("press " + huge + " 5"), HasSubstr("play.txt:2: press:"));

    platform::Input input;
    const float inf = std::numeric_limits<float>::infinity();
    // Gives the axes a known reading first, so the NaN sent next has an earlier y value to fall
    // back on.
    input.SetAcceleration({0.5f, -0.5f, 0});
    input.SetAcceleration({inf, std::nanf(""), -1e30f});
    EXPECT_EQ(input.acceleration().x, platform::Input::kMaxAcceleration);
    EXPECT_EQ(input.acceleration().y, -0.5f) << "a reading that is not a number keeps the last";
    EXPECT_EQ(input.acceleration().z, -platform::Input::kMaxAcceleration);
    // No pointer position was set before this, so the NaN coordinate leaves y at 0 while the
    // infinite x is held at the maximum.
    input.QueuePress(inf, std::nanf(""));
    EXPECT_EQ(input.pointerPosition().x, platform::Input::kMaxPointer);
    EXPECT_EQ(input.pointerPosition().y, 0);
}

TEST(SandboxRange, ADurationNoRunCouldReachIsRefusedByName) {
    TempDir dir;
    // Covers too large, negative, and merely implausible: 40000000 seconds is about 463 days. The
    // expected key is the full dotted path from the root of the file.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"remoteConfig": {"throttleSeconds": 1e30}})", "remoteConfig.throttleSeconds"},
        {R"({"ads": {"Admob": {"interstitial": {"loadSeconds": -1}}}})",
         "ads.Admob.interstitial.loadSeconds"},
        {R"({"review": {"seconds": 40000000}})", "review.seconds"},
    };
    for (const auto& [text, key] : cases) {
        WriteFile(dir / "s.json", text);
        std::string error;
        EXPECT_FALSE(platform::Sandbox::ReadFile(dir / "s.json", error)) << text;
        EXPECT_THAT(error, HasSubstr(std::string(key) + " is ")) << text;
    }
    // A throttle of one day (86400 s) is accepted. The 1e30 refused above as a duration is fine
    // under "values", which is not checked as one.
    WriteFile(dir / "s.json", R"({"remoteConfig": {"throttleSeconds": 86400,
                                 "values": {"TIME_FOR_INTER": 1e30}}})");
    std::string error;
    EXPECT_TRUE(platform::Sandbox::ReadFile(dir / "s.json", error)) << error;
}

TEST(RemoteIntegers, EveryRemoteIntegerIsReadOneWay) {
    using platform::ConfigValue;
    // Surrounding white space and one sign are allowed; a second sign, trailing text, a fraction,
    // hex or a number beyond 64 bits gives no value at all.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"3", 3},      {"+3", 3},
        {"-3", -3},    {" 3 ", 3},
        {"\t+7\n", 7}, {"3x", {}},
        {"+-3", {}},   {"++3", {}},
        {"", {}},      {"  ", {}},
        {"1.5", {}},   {"3 4", {}},
        {"0x10", {}},  {"99999999999999999999", {}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ConfigValue::ParseInteger(text), expected) << '"' << text << '"';
        const auto converted = ConfigValue(text, platform::ValueSource::Remote).LongValue();
        // The conversion through ConfigValue must agree with ParseInteger on what counts as an
        // error.
        EXPECT_EQ(converted.error, !expected.has_value()) << '"' << text << '"';
    }
    engine::NullLogger log;
    // List items follow the same rules, so the plus sign and the spaces around 5 are accepted here
    // too.
    EXPECT_EQ(FirebaseManager::ParseLevels("+3, 5 ,-1", log), (std::vector<int>{3, 5, -1}));
}

}  // namespace
}  // namespace teavora::test
