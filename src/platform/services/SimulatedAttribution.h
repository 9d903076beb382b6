#pragma once
#include <filesystem>
#include <mutex>
#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Logger.h"
#include "platform/services/Attribution.h"
#include "platform/services/JsonLinesFile.h"

namespace teavora::platform {

struct DeviceRecord;

// The attribution service of headless runs and the desktop game: each tracked record goes to the
// device record and as one line to attribution.jsonl in the data directory, as
// {"source", "revenue", "currency"} plus "network", "unit", "placement" when set. No sandbox keys.
class SimulatedAttribution final : public Attribution {
  public:
    static constexpr const char* kRecordsFileName = "attribution.jsonl";

    // `dataDir` empty: no attribution.jsonl is written. All references must outlive the service.
    SimulatedAttribution(engine::Logger& log, DeviceRecord& record,
                         const std::filesystem::path& dataDir);

    void TrackAdRevenue(const AdRevenue& record) override;

    static nlohmann::json ToJson(const AdRevenue& record);

  private:
    engine::Logger& log_;
    DeviceRecord& record_;
    JsonLinesFile file_;
    std::mutex mutex_;
    bool writeFailureLogged_ = false;
};

}  // namespace teavora::platform
