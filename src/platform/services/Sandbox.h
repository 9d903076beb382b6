#pragma once
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace teavora::platform {

// The simulated services' behaviour for one run: a JSON object with one section per service
// ("network", "analytics", "remoteConfig", "ads", "consent", "messaging", ...). A run's file is
// laid over the shipped default (assets/sandbox.json) key by key, so a test file names only what
// it changes. Each simulated service reads its own section and falls back to its own defaults for
// anything missing.
class Sandbox {
  public:
    Sandbox() : root_(nlohmann::json::object()) {}
    explicit Sandbox(nlohmann::json root);

    // The longest duration a `...Seconds` key may ask for: a year, far beyond any run, and small
    // enough that no date computed from it leaves the calendar.
    static constexpr int kMaxSeconds = 365 * 24 * 60 * 60;

    // Reads `path` (a JSON object). On failure returns nullopt and says why in `error`; a
    // duration (a key named `seconds` or `...Seconds`) outside 0 to kMaxSeconds, or a number
    // that is not finite, is a failure that names the key ("remoteConfig.throttleSeconds").
    static std::optional<nlohmann::json> ReadFile(const std::filesystem::path& path,
                                                  std::string& error);
    // `overrides` merged over `base`, recursively for objects (RFC 7386 merge patch).
    static nlohmann::json Merge(nlohmann::json base, const nlohmann::json& overrides);

    // The section, or an empty object when the file has none.
    const nlohmann::json& Section(std::string_view name) const;
    const nlohmann::json& root() const { return root_; }

    // A typed read of `section.key` with a default (wrong type: the default).
    template <class T>
    T Get(std::string_view section, std::string_view key, T fallback) const {
        const nlohmann::json& s = Section(section);
        auto it = s.find(key);
        if (it == s.end()) return fallback;
        return As<T>(*it).value_or(fallback);
    }

    // `value` as a T; nullopt when it is of another type. A number read as an integer type must
    // be a whole number in that type's range, one read as a floating type must fit it: a file
    // can ask for 1e300 micros, and no conversion may overflow on it.
    template <class T>
    static std::optional<T> As(const nlohmann::json& value) {
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            if (value.is_number_unsigned()) {
                const auto n = value.get<std::uint64_t>();
                if (!std::in_range<T>(n)) return std::nullopt;
                return static_cast<T>(n);
            }
            if (value.is_number_integer()) {
                const auto n = value.get<std::int64_t>();
                if (!std::in_range<T>(n)) return std::nullopt;
                return static_cast<T>(n);
            }
            if (!value.is_number_float()) return std::nullopt;
            // Both limits as doubles: the lowest is a power of two (exact), the one past the
            // highest too.
            const double d = value.get<double>();
            constexpr double kLowest = static_cast<double>(std::numeric_limits<T>::min());
            constexpr double kPastHighest =
                2.0 * static_cast<double>(std::numeric_limits<T>::max() / 2 + 1);
            if (!std::isfinite(d) || std::trunc(d) != d || d < kLowest || d >= kPastHighest) {
                return std::nullopt;
            }
            return static_cast<T>(d);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!value.is_number()) return std::nullopt;
            const double d = value.get<double>();
            if (std::abs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
                return std::nullopt;
            }
            return static_cast<T>(d);
        } else {
            try {
                return value.get<T>();
            } catch (const nlohmann::json::exception&) {
                return std::nullopt;
            }
        }
    }

  private:
    static constexpr const char* kRemoteValues = "values";
    static bool CheckNumbers(const nlohmann::json& object, const std::string& at,
                             std::string& error);

    nlohmann::json root_;
};

}  // namespace teavora::platform
