/*
 * Turns text into a number with std::from_chars and accepts it only when parsing succeeded and
 * stopped exactly at the end of the text.
 */
#include "platform/desktop/headless/NumberText.h"

#include <charconv>
#include <cmath>

namespace teavora::headless {

std::optional<std::int64_t> NumberText::Whole(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

std::optional<double> NumberText::Decimal(std::string_view text) {
    // from_chars takes "inf" and "nan" and hex-free exponents; only plain finite values pass.
    double value = 0;
    const char* end = text.data() + text.size();
    // The fixed format leaves the "e" of "1e5" unread, so ptr stops short of end and the text is
    // refused.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (text.empty() || ec != std::errc{} || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace teavora::headless
