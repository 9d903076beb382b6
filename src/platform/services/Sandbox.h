#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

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
        try {
            return it->get<T>();
        } catch (const nlohmann::json::exception&) {
            return fallback;
        }
    }

  private:
    static constexpr const char* kRemoteValues = "values";
    static bool CheckNumbers(const nlohmann::json& object, const std::string& at,
                             std::string& error);

    nlohmann::json root_;
};

}  // namespace teavora::platform
