#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace teavora::platform {

// Outcome of the analytics platform's start-up dependency check. Only Available lets the
// remote-configuration steps go on; every other value is one way of being unavailable.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

// The status by its enumerator name ("Available", "UnavailableMissing", ...), for log lines.
std::string_view DependencyStatusName(DependencyStatus status);
// The reverse of DependencyStatusName; nullopt for a name that is not a status.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);

// One named parameter of an analytics event: a 64-bit integer, a double or a string.
struct AnalyticsParameter {
    using Value = std::variant<std::int64_t, double, std::string>;

    AnalyticsParameter(std::string parameterName, std::int64_t v)
        : name(std::move(parameterName)), value(v) {}
    AnalyticsParameter(std::string parameterName, int v)
        : name(std::move(parameterName)), value(static_cast<std::int64_t>(v)) {}
    AnalyticsParameter(std::string parameterName, double v)
        : name(std::move(parameterName)), value(v) {}
    AnalyticsParameter(std::string parameterName, std::string v)
        : name(std::move(parameterName)), value(std::move(v)) {}
    AnalyticsParameter(std::string parameterName, const char* v)
        : name(std::move(parameterName)), value(std::string(v)) {}

    std::string name;
    Value value;
};

// The analytics service as the game calls it.
//
// Naming rules (as the real service applies them): an event name is 1 to 40 characters of
// letters, digits and underscores, starts with a letter, is case-sensitive, and must not start
// with "firebase_", "google_" or "ga_"; an event with a bad name is dropped (recorded as not
// sent). Of its parameters, at most 25 are kept; a parameter whose name breaks the same rules
// as an event name, or whose string value is longer than 100 characters, is discarded and the
// event is still sent with the rest.
class Analytics {
  public:
    virtual ~Analytics() = default;

    // Checks (and where possible fixes) what the service depends on. Returns at once; the
    // continuation runs later exactly once with the outcome, on a worker thread (not the main
    // thread), so it must only touch what is safe to touch from there.
    virtual void CheckAndFixDependenciesAsync(
        std::function<void(DependencyStatus)> continuation) = 0;

    // Logs an event at once, without parameters or with them in the given order. Never throws;
    // the caller is not told whether the event was sent. Call from the main thread, or from the
    // dependency check's continuation.
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) = 0;
};

}  // namespace teavora::platform
