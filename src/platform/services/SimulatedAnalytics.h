#pragma once
#include <filesystem>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/engine/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/services/JsonLinesFile.h"
#include "platform/services/ServiceScheduler.h"

namespace teavora::platform {

struct DeviceRecord;
class Sandbox;

// The analytics service of headless runs and the desktop game. Sandbox section "analytics":
//   "checkSeconds"      real seconds until the dependency check completes (default 0.1)
//   "dependencyStatus"  the check's outcome by status name (default "Available"; an unknown
//                       name reads as UnavailableOther)
// Every event goes to the device record as {"name", "sent", "params"} ("params" an array of
// {"name", "value"} in the caller's order, holding only the parameters kept) and as one line to
// events.jsonl in the data directory; a dropped event's line also says "reason".
class SimulatedAnalytics final : public Analytics {
  public:
    static constexpr double kDefaultCheckSeconds = 0.1;
    static constexpr const char* kEventsFileName = "events.jsonl";

    // `dataDir` empty: no events.jsonl is written. All references must outlive the service.
    SimulatedAnalytics(engine::Scene& scene, const Sandbox& sandbox, DeviceRecord& record,
                       const std::filesystem::path& dataDir);

    // Completes after "checkSeconds" of real time: in phase 2 of that frame a worker thread runs
    // the continuation, and the frame waits for it to finish, so runs stay repeatable.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) override;

    // Why `name` cannot be an event or parameter name, or empty when it can.
    static std::string NameProblem(std::string_view name);

  private:
    DependencyStatus SandboxStatus() const;

    const Sandbox& sandbox_;
    DeviceRecord& record_;
    JsonLinesFile events_;
    std::mutex mutex_;  // the record's events, when an event comes from the check's continuation
    bool writeFailureLogged_ = false;
    ServiceScheduler scheduler_;
};

}  // namespace teavora::platform
