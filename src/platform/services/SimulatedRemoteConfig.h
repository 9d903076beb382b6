#pragma once
#include <map>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/engine/Scene.h"
#include "platform/net/Reachability.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ServiceScheduler.h"

namespace teavora::platform {

class Sandbox;

// The remote-configuration service of headless runs and the desktop game. Sandbox section
// "remoteConfig":
//   "fetch"            how a fetch ends: "success" (default), "failure", "throttled", "pending"
//                      (the call completes but the status stays Pending), "cancelled"
//   "fetchSeconds"     real seconds a fetch takes (default 0.3)
//   "throttleSeconds"  how long a throttled fetch blocks further fetches, from the calendar's
//                      now (default 3600); a fetch made before then is throttled again
//   "values"           the server's values, key -> text, number or boolean (default none)
// A fetch that completes while the network is unreachable fails (Faulted, Failure/Error).
// SetDefaultsAsync and ActivateAsync answer in the next frame's main-thread work.
class SimulatedRemoteConfig final : public RemoteConfig {
  public:
    static constexpr double kDefaultFetchSeconds = 0.3;
    static constexpr double kDefaultThrottleSeconds = 3600;

    // All references must outlive the service.
    SimulatedRemoteConfig(engine::Scene& scene, const Sandbox& sandbox,
                          const Reachability& reachability);

    using RemoteConfig::FetchAsync;
    void SetDefaultsAsync(ConfigDefaults defaults, std::function<void()> continuation) override;
    void FetchAsync(double cacheExpirationSeconds,
                    std::function<void(FetchTaskResult)> continuation) override;
    ConfigInfo info() const override;
    void ActivateAsync(std::function<void(bool activated)> continuation) override;
    ConfigValue GetValue(std::string_view key) const override;

    // The text the service holds for a server or default value (numbers in decimal, booleans
    // as "true" / "false").
    static std::string TextOf(const nlohmann::json& serverValue);
    static std::string TextOf(const ConfigDefault& value);

  private:
    using Values = std::map<std::string, std::string, std::less<>>;

    FetchTaskResult CompleteFetch();  // runs on the main thread when the fetch's time is up

    const Sandbox& sandbox_;
    const Reachability& reachability_;
    mutable std::mutex mutex_;
    Values defaults_;
    Values active_;
    std::optional<Values> fetched_;  // fetched and not yet activated
    ConfigInfo info_;
    bool fetchedOnce_ = false;
    ServiceScheduler scheduler_;
};

}  // namespace teavora::platform
