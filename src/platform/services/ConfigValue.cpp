#include "platform/services/ConfigValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string_view>

namespace teavora::platform {

namespace {

constexpr std::array<std::string_view, 6> kTrueTexts = {"1", "true", "t", "yes", "y", "on"};
constexpr std::array<std::string_view, 7> kFalseTexts = {"0", "false", "f", "no", "n", "off", ""};

}  // namespace

Converted<std::int64_t> ConfigValue::LongValue() const {
    if (source_ == ValueSource::Static) return {};
    std::string_view text = text_;
    // from_chars takes a minus sign but not a plus sign; a plain decimal may carry either.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    if (text.empty() || ec != std::errc() || ptr != end) return {0, true};
    return {value, false};
}

Converted<bool> ConfigValue::BooleanValue() const {
    if (source_ == ValueSource::Static) return {};
    std::string lower = text_;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (std::find(kTrueTexts.begin(), kTrueTexts.end(), lower) != kTrueTexts.end())
        return {true, false};
    if (std::find(kFalseTexts.begin(), kFalseTexts.end(), lower) != kFalseTexts.end())
        return {false, false};
    return {false, true};
}

}  // namespace teavora::platform
