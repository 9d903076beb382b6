/*
 * Converts held configuration text to an integer or a boolean on each call, caching nothing. Both
 * readers first let a Static value through as the type's default without an error, so a missing
 * key differs from unreadable text.
 */
#include "platform/services/ConfigValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string_view>

namespace teavora::platform {

namespace {

// Entries must be lower case, because BooleanValue lowers the text before searching.
constexpr std::array<std::string_view, 6> kTrueTexts = {"1", "true", "t", "yes", "y", "on"};
constexpr std::array<std::string_view, 7> kFalseTexts = {"0", "false", "f", "no", "n", "off", ""};

}  // namespace

std::optional<std::int64_t> ConfigValue::ParseInteger(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return std::nullopt;
    // Both positions are inclusive, hence the + 1: " 42 " gives first 1, last 2 and length 2.
    text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
    // from_chars takes a minus sign but not a plus sign; a plain decimal may carry either.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    // "3x" stops before the end, and an out-of-range number sets ec. "+-5" kept its plus sign
    // above, so it fails here too.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

Converted<std::int64_t> ConfigValue::LongValue() const {
    if (source_ == ValueSource::Static) return {};
    const std::optional<std::int64_t> value = ParseInteger(text_);
    if (!value) return {0, true};
    return {*value, false};
}

Converted<bool> ConfigValue::BooleanValue() const {
    if (source_ == ValueSource::Static) return {};
    // Unlike the integer reading, nothing is trimmed: " true" is an error.
    std::string lower = text_;
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (std::find(kTrueTexts.begin(), kTrueTexts.end(), lower) != kTrueTexts.end())
        return {true, false};
    if (std::find(kFalseTexts.begin(), kFalseTexts.end(), lower) != kFalseTexts.end())
        return {false, false};
    return {false, true};
}

}  // namespace teavora::platform
