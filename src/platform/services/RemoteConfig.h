#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/services/ConfigValue.h"

namespace teavora::platform {

// How a fetch call ended.
enum class FetchTaskResult { Completed, Faulted, Cancelled };
// What the service says about its latest fetch.
enum class LastFetchStatus { Success, Failure, Pending };
// Why the latest fetch failed; Invalid while it has not failed.
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    using TimePoint = std::chrono::system_clock::time_point;

    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    TimePoint throttledEndTime{};  // UTC; meaningful when the reason is Throttled
    TimePoint fetchTime{};         // UTC of the latest successful fetch
};

// A default the game registers: an integer, a boolean or a text.
using ConfigDefault = std::variant<std::int64_t, bool, std::string>;
using ConfigDefaults = std::map<std::string, ConfigDefault, std::less<>>;

// The remote-configuration service as the game calls it. Values are read from the activated
// server values, else the registered defaults, else the static default. Every continuation is
// posted to the engine's main thread and runs in a later frame, never inside the call; the calls
// themselves may come from any thread.
//
// Status: Pending until a fetch has completed and while one is in flight; Success after a
// successful fetch; Failure with reason Throttled or Error after a failed one (a cancelled fetch
// counts as failed with reason Error).
class RemoteConfig {
  public:
    static constexpr double kDefaultMinimumFetchIntervalSeconds = 12 * 60 * 60;

    virtual ~RemoteConfig() = default;

    // Replaces the registered defaults at once; the continuation follows on the main thread.
    virtual void SetDefaultsAsync(ConfigDefaults defaults, std::function<void()> continuation) = 0;
    // Fetches the server's values unless a successful fetch is younger than
    // `cacheExpirationSeconds` (0 always fetches). Fetched values wait for ActivateAsync.
    virtual void FetchAsync(double cacheExpirationSeconds,
                            std::function<void(FetchTaskResult)> continuation) = 0;
    // With the default minimum fetch interval (12 h) as the cache expiration.
    void FetchAsync(std::function<void(FetchTaskResult)> continuation) {
        FetchAsync(kDefaultMinimumFetchIntervalSeconds, std::move(continuation));
    }
    virtual ConfigInfo info() const = 0;
    // Makes the latest fetched values the active ones; the continuation hears true when it did,
    // false when there was nothing new (already active, or nothing fetched).
    virtual void ActivateAsync(std::function<void(bool activated)> continuation) = 0;
    virtual ConfigValue GetValue(std::string_view key) const = 0;
};

}  // namespace teavora::platform
