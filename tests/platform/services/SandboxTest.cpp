/*
 * Checks how sandbox JSON numbers become typed values: first the bare conversion, then a read by
 * section and key with a fallback, then a settings object built from such reads. The values sit at
 * or beyond the edges of the target types, where a plain cast would give a meaningless result.
 */
#include "platform/services/Sandbox.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/ads/AdSandboxSettings.h"

namespace teavora::platform {
namespace {

using nlohmann::json;

// A sandbox number read as a type it does not fit is the key's default, never an overflowed
// conversion.
TEST(SandboxTest, ANumberReadsAsATypeOnlyWhereItFits) {
    // One JSON text and what each type must read from it; nullopt means it does not fit.
    // 2147483648 is one above the int maximum, so only int refuses it. 9223372036854775807.0
    // parses as a double, which rounds up to 2^63, one past the 64-bit maximum. 4.0 is whole and
    // fits an int, 2.5 is not, and booleans and quoted digits are not numbers.
    struct Case {
        const char* text;
        std::optional<int> asInt;
        std::optional<std::int64_t> asLong;
        std::optional<float> asFloat;
    } cases[] = {
        {"3", 3, 3, 3.0f},
        {"-2147483648", -2147483648, -2147483648LL, -2147483648.0f},
        {"2147483648", std::nullopt, 2147483648LL, 2147483648.0f},
        {"18446744073709551615", std::nullopt, std::nullopt, 18446744073709551615.0f},
        {"9223372036854775807.0", std::nullopt, std::nullopt, 9223372036854775807.0f},
        {"4.0", 4, 4, 4.0f},
        {"2.5", std::nullopt, std::nullopt, 2.5f},
        {"1e300", std::nullopt, std::nullopt, std::nullopt},
        {"-1e300", std::nullopt, std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt, std::nullopt},
        {"\"7\"", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const json value = json::parse(c.text);
        EXPECT_EQ(Sandbox::As<int>(value), c.asInt) << c.text;
        EXPECT_EQ(Sandbox::As<std::int64_t>(value), c.asLong) << c.text;
        EXPECT_EQ(Sandbox::As<float>(value), c.asFloat) << c.text;
    }
    const Sandbox sandbox(json::parse(R"({"review": {"seconds": 1e300}})"));
    EXPECT_EQ(sandbox.Get<int>("review", "seconds", 5), 5);
}

TEST(SandboxTest, AnAdPaymentBeyondWhatItHoldsIsTheDefault) {
    // An empty sandbox yields the defaults, so the expectations below need not repeat their
    // values.
    const ads::AdSandboxSettings defaults = ads::AdSandboxSettings::Read(Sandbox(), "Admob");
    const Sandbox sandbox(json::parse(R"({"ads": {"Admob": {
        "paid": {"micros": 1e300, "precision": -1e300},
        "adapters": {"Admob": 99999999999, "Other": 1}}}})"));
    const ads::AdSandboxSettings read = ads::AdSandboxSettings::Read(sandbox, "Admob");
    const auto& paid = read.format(ads::AdFormat::Banner).paid;
    EXPECT_EQ(paid.valueMicros, defaults.format(ads::AdFormat::Banner).paid.valueMicros);
    EXPECT_EQ(paid.precision, defaults.format(ads::AdFormat::Banner).paid.precision);
    // The oversized state falls back to 0 while its neighbour keeps 1: a bad entry does not spoil
    // the rest of the object.
    EXPECT_EQ(read.adapters.at("Admob"), 0);
    EXPECT_EQ(read.adapters.at("Other"), 1);
}

}  // namespace
}  // namespace teavora::platform
