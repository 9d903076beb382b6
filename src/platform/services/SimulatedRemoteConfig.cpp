/*
 * Keeps three sets of values: defaults, fetched ones and active ones. A fetch waits out its delay
 * and then puts the server's values aside; activation moves them into use, and lookups try the
 * active values before the defaults. The mutex guards these sets and the fetch status, and
 * continuations run from scheduled work after it is released, so they may call back into the
 * service. Delays run in real time, while cache age and throttling follow the scene's calendar.
 */
#include "platform/services/SimulatedRemoteConfig.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include <chrono>

#include "platform/services/Sandbox.h"

namespace teavora::platform {

namespace {

constexpr const char* kSection = "remoteConfig";

// Held to the sandbox's range (a sandbox built in code skips the file's check), so no date
// computed from it wraps.
std::chrono::system_clock::duration SecondsToDuration(double seconds) {
    // NaN needs its own case because clamp would pass it through, and converting it to an integer
    // duration is undefined.
    const double held =
        std::isnan(seconds) ? 0 : std::clamp<double>(seconds, 0, Sandbox::kMaxSeconds);
    return std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(held));
}

}  // namespace

SimulatedRemoteConfig::SimulatedRemoteConfig(engine::Scene& scene, const Sandbox& sandbox,
                                             const Reachability& reachability)
    : sandbox_(sandbox), reachability_(reachability), scheduler_(scene, "RemoteConfig") {}

std::string SimulatedRemoteConfig::TextOf(const nlohmann::json& serverValue) {
    if (serverValue.is_string()) return serverValue.get<std::string>();
    if (serverValue.is_null()) return {};
    return serverValue.dump();  // numbers in decimal, booleans as true / false
}

std::string SimulatedRemoteConfig::TextOf(const ConfigDefault& value) {
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    return std::get<std::string>(value);
}

void SimulatedRemoteConfig::SetDefaultsAsync(ConfigDefaults defaults,
                                             std::function<void()> continuation) {
    {
        std::lock_guard lock(mutex_);
        // The new defaults replace the old set whole, and lookups see them at once, before the
        // continuation runs.
        defaults_.clear();
        for (const auto& [key, value] : defaults) defaults_[key] = TextOf(value);
    }
    scheduler_.Post([continuation = std::move(continuation)] {
        if (continuation) continuation();
    });
}

void SimulatedRemoteConfig::FetchAsync(double cacheExpirationSeconds,
                                       std::function<void(FetchTaskResult)> continuation) {
    auto finish = [continuation = std::move(continuation)](FetchTaskResult result) {
        if (continuation) continuation(result);
    };
    const auto now = scheduler_.scene().calendar().NowUtc();
    {
        std::lock_guard lock(mutex_);
        // After a fetch at 10:00, a call at 10:59 with an expiration of 3600 is served from the
        // cache and one at 11:00 fetches again. An expiration of 0 or less always fetches.
        const bool cacheFresh = fetchedOnce_ && cacheExpirationSeconds > 0 &&
                                now - info_.fetchTime < SecondsToDuration(cacheExpirationSeconds);
        if (cacheFresh) {
            // The cached result serves: no request, and the status stays as it is.
            scheduler_.Post([finish] { finish(FetchTaskResult::Completed); });
            return;
        }
        info_.lastFetchStatus = LastFetchStatus::Pending;
        info_.lastFetchFailureReason = FetchFailureReason::Invalid;
    }
    const double seconds = sandbox_.Get<double>(kSection, "fetchSeconds", kDefaultFetchSeconds);
    scheduler_.AfterRealtime(seconds, [this, finish] { finish(CompleteFetch()); });
}

FetchTaskResult SimulatedRemoteConfig::CompleteFetch() {
    const auto now = scheduler_.scene().calendar().NowUtc();
    const std::string outcome = sandbox_.Get<std::string>(kSection, "fetch", "success");
    std::lock_guard lock(mutex_);
    // A failure changes only the status and reason. Values fetched or activated earlier stay, and
    // so does fetchTime, so an older result can still serve from the cache.
    auto fail = [&](FetchFailureReason reason, FetchTaskResult result) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = reason;
        return result;
    };
    // The order decides which cause wins: a cancelled fetch ignores the network, and an
    // unreachable one starts no throttling.
    if (outcome == "cancelled") return fail(FetchFailureReason::Error, FetchTaskResult::Cancelled);
    if (!reachability_.IsReachable())
        return fail(FetchFailureReason::Error, FetchTaskResult::Faulted);
    if (outcome == "throttled" || now < info_.throttledEndTime) {
        // A block starts only when none is running, so retries don't extend it. Throttled at 12:00
        // for 3600 seconds, a fetch at 12:30 fails even if the outcome is "success", and the end
        // stays at 13:00.
        if (now >= info_.throttledEndTime) {
            const double seconds =
                sandbox_.Get<double>(kSection, "throttleSeconds", kDefaultThrottleSeconds);
            info_.throttledEndTime = now + SecondsToDuration(seconds);
        }
        return fail(FetchFailureReason::Throttled, FetchTaskResult::Faulted);
    }
    if (outcome == "pending") {
        info_.lastFetchStatus = LastFetchStatus::Pending;
        return FetchTaskResult::Completed;
    }
    if (outcome != "success") return fail(FetchFailureReason::Error, FetchTaskResult::Faulted);

    Values values;
    // With no "values" object the map stays empty and the fetch still succeeds, so activating it
    // clears the remote values in use.
    const nlohmann::json& server = sandbox_.Section(kSection);
    if (auto it = server.find("values"); it != server.end() && it->is_object())
        for (const auto& [key, value] : it->items()) values[key] = TextOf(value);
    fetched_ = std::move(values);
    fetchedOnce_ = true;
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.lastFetchFailureReason = FetchFailureReason::Invalid;
    info_.fetchTime = now;
    return FetchTaskResult::Completed;
}

ConfigInfo SimulatedRemoteConfig::info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

void SimulatedRemoteConfig::ActivateAsync(std::function<void(bool activated)> continuation) {
    bool activated = false;
    {
        std::lock_guard lock(mutex_);
        if (fetched_) {
            active_ = std::move(*fetched_);
            // Moving out of an optional's value leaves it engaged, so without the reset a second
            // activation would report true and install a moved-from map.
            fetched_.reset();
            activated = true;
        }
    }
    scheduler_.Post([activated, continuation = std::move(continuation)] {
        if (continuation) continuation(activated);
    });
}

ConfigValue SimulatedRemoteConfig::GetValue(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // A key the server sends as null is held as empty text and still hides its default.
    if (auto it = active_.find(key); it != active_.end())
        return ConfigValue(it->second, ValueSource::Remote);
    if (auto it = defaults_.find(key); it != defaults_.end())
        return ConfigValue(it->second, ValueSource::Default);
    return ConfigValue();
}

}  // namespace teavora::platform
