/*
 * Sends analytics events and brings the remote configuration into the ad service. Awake checks the
 * Firebase dependencies, and if they are available a chain follows in which each step starts from
 * the previous one's continuation: register defaults, fetch, activate, apply. Applying writes the
 * values into adsUtilities and then calls InitLoadAds; a fetch without success status stops before
 * that. The static methods work through the current instance, and without one they do nothing or
 * return 0.
 */
#include "Scripts/Services/FirebaseManager.h"

#include <charconv>
#include <limits>

#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/Toast.h"
#include "platform/engine/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/services/AndroidDevice.h"
#include "platform/services/DeviceRecord.h"
#include "platform/services/Messaging.h"
#include "platform/store/SettingsStore.h"

using teavora::platform::Analytics;
using teavora::platform::DependencyStatus;
using teavora::platform::FetchFailureReason;
using teavora::platform::FetchTaskResult;
using teavora::platform::LastFetchStatus;
using teavora::platform::RemoteConfig;

// Atomic because the dependency continuation may set it on a worker thread while TrackEvent reads
// it elsewhere.
std::atomic<bool> FirebaseManager::initComplete{false};
bool FirebaseManager::fetchedComplete = false;
bool FirebaseManager::bannerHome = false;
FirebaseManager* FirebaseManager::instance = nullptr;

namespace {
constexpr const char* kKeyPlayLevel = "play_level_count";
constexpr const char* kTokenCopied = "copied Token Firebase to Clipboard";

// Returns a view into the caller's text, so the result must not outlive it. " 12 " gives "12", and
// a blank field gives an empty view.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}
}  // namespace

// ---------------------------------------------------------------- analytics

void FirebaseManager::TrackEvent(const std::string& eventName) {
    if (!instance) return;
    instance->log().Warning(eventName);
    // The warning line above is written in either case, so the log alone does not show whether an
    // event was sent.
    if (!initComplete.load()) {
        // Dropped: it shows in the device record as not sent, and is never sent later.
        instance->Service<teavora::platform::DeviceRecord>().events.push_back(
            {{"name", eventName}, {"sent", false}, {"params", nlohmann::json::array()}});
        return;
    }
    instance->Service<Analytics>().LogEvent(eventName);
}

// Zero stands both for a level never stored and for a missing manager; callers cannot tell them
// apart.
int FirebaseManager::PlayLevel() {
    return instance ? instance->Service<teavora::platform::SettingsStore>().GetInt(kKeyPlayLevel, 0)
                    : 0;
}

void FirebaseManager::SetPlayLevel(int value) {
    if (instance)
        instance->Service<teavora::platform::SettingsStore>().SetInt(kKeyPlayLevel, value);
}

// ---------------------------------------------------------------- start-up

void FirebaseManager::Awake() {
    // The latest manager to wake takes over the static pointer.
    instance = this;
    // The continuation may run on a worker thread: it only sets the flag and starts the
    // remote-configuration steps, whose own continuations come back to the main thread. Every
    // continuation runs only while this manager is still there.
    using teavora::engine::WhileAlive;
    Service<Analytics>().CheckAndFixDependenciesAsync(
        WhileAlive(handle(), [this](DependencyStatus status) {
            // The flag says that the check has ended, not that it succeeded: it is set before the
            // status is examined.
            initComplete.store(true);
            if (status != DependencyStatus::Available) {
                log().Error("Could not resolve all Firebase dependencies: " +
                            std::string(teavora::platform::DependencyStatusName(status)));
                // Ends the start-up chain: no defaults, no fetch and no token subscription.
                return;
            }
            InitRemoteConfig();
            if (getTokenFirebase) {
                Service<teavora::platform::Messaging>().OnTokenReceived(WhileAlive(
                    handle(), [this](const std::string& token) { OnTokenReceive(token); }));
            }
        }));
}

void FirebaseManager::OnDestroy() {
    // Clears the pointer only if it is still this manager's own, so destroying an older manager
    // leaves a newer one in place.
    if (instance == this) instance = nullptr;
}

// Registers a default for each of the four keys that ApplyRemoteValues reads; a new key belongs in
// both places. The fetch starts only from the continuation, once the defaults are in.
void FirebaseManager::InitRemoteConfig() {
    teavora::platform::ConfigDefaults defaults;
    defaults[kKeyTimeForInter] = kDefaultTimeForInter;
    defaults[kKeyBannerHome] = kDefaultBannerHome;
    defaults[kKeyCmpEnabled] = kDefaultCmpEnabled;
    defaults[kKeyLevelCmp] = std::string(kDefaultLevelCmp);
    Service<RemoteConfig>().SetDefaultsAsync(
        std::move(defaults), teavora::engine::WhileAlive(handle(), [this] { FetchDataAsync(); }));
}

void FirebaseManager::FetchDataAsync() {
    // A cache expiration of zero accepts no cached result.
    Service<RemoteConfig>().FetchAsync(
        0, teavora::engine::WhileAlive(handle(),
                                       [this](FetchTaskResult result) { FetchComplete(result); }));
}

void FirebaseManager::FetchComplete(FetchTaskResult fetchTask) {
    // The task result is only logged. What happens next depends on the SDK's last fetch status
    // below, so a cancelled task with a last status of Success still leads to activation.
    switch (fetchTask) {
        case FetchTaskResult::Cancelled:
            log().Info("Fetch canceled.");
            break;
        case FetchTaskResult::Faulted:
            log().Info("Fetch encountered an error.");
            break;
        case FetchTaskResult::Completed:
            log().Info("Fetch completed successfully!");
            break;
    }
    auto& remote = Service<RemoteConfig>();
    const auto info = remote.info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success:
            // The flag from the activation is ignored: the values are read and applied whether or
            // not it reports new ones.
            remote.ActivateAsync(
                teavora::engine::WhileAlive(handle(), [this](bool) { ApplyRemoteValues(); }));
            break;
        case LastFetchStatus::Pending:
            log().Info("Latest Fetch call still pending.");
            break;
        case LastFetchStatus::Failure:
            // The throttled case logs when fetching is possible again. Any other failure reason
            // apart from Error passes without a line.
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled) {
                log().Info("Fetch throttled until " +
                           scene().calendar().UtcDateTimeText(info.throttledEndTime));
            } else if (info.lastFetchFailureReason == FetchFailureReason::Error) {
                log().Info("Fetch failed for unknown reason");
            }
            break;
    }
}

std::int64_t FirebaseManager::ReadInteger(const char* key, std::int64_t fallback) {
    // The conversion reports failure through its error field, so a badly formed value reaches the
    // fallback without an exception.
    const auto converted = Service<RemoteConfig>().GetValue(key).LongValue();
    if (!converted.error) return converted.value;
    // A value the server holds in the wrong form would end the apply here and no ad would load
    // in this run; the registered default serves instead.
    log().Warning(std::string("Remote value of ") + key + " is not an integer: \"" +
                  Service<RemoteConfig>().GetValue(key).StringValue() + "\"; using the default");
    return fallback;
}

// All values are written before InitLoadAds, so loading works with the remote settings. A badly
// formed value falls back to its own default and does not hold up the others.
void FirebaseManager::ApplyRemoteValues() {
    auto& remote = Service<RemoteConfig>();
    adsUtilities->desTimeWaitInters =
        static_cast<std::int32_t>(ReadInteger(kKeyTimeForInter, kDefaultTimeForInter));
    // Only exactly 1 switches the consent offer on; 0, 2 or a negative number leaves it off.
    adsUtilities->cmp =
        static_cast<std::int32_t>(ReadInteger(kKeyCmpEnabled, kDefaultCmpEnabled)) == 1;
    adsUtilities->SettingShowCMP = ParseLevels(remote.GetValue(kKeyLevelCmp).StringValue(), log());
    const auto banner = remote.GetValue(kKeyBannerHome).BooleanValue();
    if (banner.error) {
        log().Warning(std::string("Remote value of ") + kKeyBannerHome + " is not a boolean: \"" +
                      remote.GetValue(kKeyBannerHome).StringValue() + "\"; using the default");
    }
    bannerHome = banner.error ? kDefaultBannerHome : banner.value;
    // Set ahead of InitLoadAds, so whatever that call reaches already sees the configuration as
    // applied.
    fetchedComplete = true;
    adsUtilities->InitLoadAds();
}

// Splits the text at commas and keeps the fields that are integers. "3, x,10" gives {3, 10} with
// one warning for "x".
std::vector<int> FirebaseManager::ParseLevels(const std::string& text,
                                              teavora::engine::Logger& log) {
    std::vector<int> levels;
    std::string_view rest = text;
    while (true) {
        const auto comma = rest.find(',');
        // Without a further comma the count is npos and substr takes all that is left, so the last
        // field needs no separate handling.
        const std::string_view field = Trim(rest.substr(0, comma));
        const auto value = teavora::platform::ConfigValue::ParseInteger(field);
        // The range is checked before the cast: 3000000000 lies above the int maximum of
        // 2147483647 and is skipped, not wrapped to another level.
        if (value && *value >= std::numeric_limits<int>::min() &&
            *value <= std::numeric_limits<int>::max()) {
            levels.push_back(static_cast<int>(*value));
        } else {
            log.Warning("LEVEL_CMP field \"" + std::string(field) + "\" of \"" + text +
                        "\" is not a decimal integer; skipped");
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    // The result is never empty: when no field is usable it holds the single entry kNoLevel.
    if (levels.empty()) levels.push_back(kNoLevel);
    return levels;
}

// ---------------------------------------------------------------- messaging

void FirebaseManager::OnTokenReceive(const std::string& token) {
    Service<teavora::platform::AndroidDevice>().SetClipboard(token);
    // The token is already on the clipboard here; the toast only tells the user and is left out
    // when there is none.
    if (Toast::insstance) Toast::insstance->ShowToastUI(kTokenCopied, kTokenToastSeconds);
}
