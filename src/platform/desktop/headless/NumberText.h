#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace teavora::headless {

// Strict number reading for command lines and scripts: the whole text must be the number, in the
// C locale, so "10s", " 3", "1e" or "nan" are refused rather than half-read.
struct NumberText {
    // A whole number such as "-12" or "600".
    static std::optional<std::int64_t> Whole(std::string_view text);
    // A finite decimal such as "0.5", "2" or "-1.25" (no infinities, no NaN).
    static std::optional<double> Decimal(std::string_view text);
};

}  // namespace teavora::headless
