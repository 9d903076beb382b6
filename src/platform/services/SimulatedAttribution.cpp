/*
 * Turns each ad revenue record into JSON and stores it in a file and in the device record.
 * Optional fields that are unset are left out, not written as null. The mutex keeps both stores in
 * the same order.
 */
#include "platform/services/SimulatedAttribution.h"

#include <nlohmann/json.hpp>

#include "platform/services/DeviceRecord.h"

namespace teavora::platform {

SimulatedAttribution::SimulatedAttribution(engine::Logger& log, DeviceRecord& record,
                                           const std::filesystem::path& dataDir)
    : log_(log),
      record_(record),
      file_(dataDir.empty() ? std::filesystem::path() : dataDir / kRecordsFileName) {}

nlohmann::json SimulatedAttribution::ToJson(const AdRevenue& record) {
    nlohmann::json j = {
        {"source", record.source}, {"revenue", record.revenue}, {"currency", record.currency}};
    if (record.network) j["network"] = *record.network;
    if (record.unit) j["unit"] = *record.unit;
    if (record.placement) j["placement"] = *record.placement;
    return j;
}

void SimulatedAttribution::TrackAdRevenue(const AdRevenue& record) {
    nlohmann::json j = ToJson(record);
    std::lock_guard lock(mutex_);
    // Append stands first in the condition so that it runs on each call; the flag only limits the
    // logging to one error. The push comes last because it moves `j` away.
    if (!file_.Append(j) && !writeFailureLogged_) {
        writeFailureLogged_ = true;
        log_.Error("Attribution: cannot write " + file_.lastError());
    }
    record_.attribution.push_back(std::move(j));
}

}  // namespace teavora::platform
