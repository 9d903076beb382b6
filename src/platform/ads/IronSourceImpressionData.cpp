/*
 * Renders an impression record as text in two ways: a one-line form for reading and a JSON object
 * for parsing. The two treat an absent revenue differently: the readable form prints null, while
 * the JSON leaves the key out.
 */
#include "platform/ads/IronSourceImpressionData.h"

#include <nlohmann/json.hpp>

namespace teavora::ads {
namespace {

std::string Quoted(const std::string& name, const std::string& value) {
    return name + "='" + value + "'";
}

// Borrows the JSON library's number format, so 0.01 prints as 0.01 where std::to_string would give
// 0.010000.
std::string Number(const std::string& name, const std::optional<double>& value) {
    return name + "=" + (value ? nlohmann::json(*value).dump() : std::string("null"));
}

}  // namespace

std::string IronSourceImpressionData::ToString() const {
    return "IronSourceImpressionData{" + Quoted("auctionId", auctionId) + ", " +
           Quoted("adUnit", adUnit) + ", " + Quoted("adFormat", adFormat) + ", " +
           Quoted("country", country) + ", " + Quoted("placement", placement) + ", " +
           Quoted("adNetwork", adNetwork) + ", " + Quoted("instanceName", instanceName) + ", " +
           Quoted("instanceId", instanceId) + ", " + Number("revenue", revenue) + ", " +
           Quoted("precision", precision) + ", " + Number("lifetimeRevenue", lifetimeRevenue) +
           ", " + Quoted("encryptedCPM", encryptedCPM) + "}";
}

std::string IronSourceImpressionData::allData() const {
    nlohmann::json j = {{"auctionId", auctionId},       {"adUnit", adUnit},
                        {"adFormat", adFormat},         {"country", country},
                        {"placement", placement},       {"adNetwork", adNetwork},
                        {"instanceName", instanceName}, {"instanceId", instanceId},
                        {"precision", precision},       {"encryptedCPM", encryptedCPM}};
    // Tests for presence, not value, so a known revenue of 0 is still written.
    if (revenue) j["revenue"] = *revenue;
    if (lifetimeRevenue) j["lifetimeRevenue"] = *lifetimeRevenue;
    // Keys come out sorted by name, whatever order they were added in. dump throws if a string is
    // not valid UTF-8.
    return j.dump();
}

}  // namespace teavora::ads
