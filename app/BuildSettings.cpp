/*
 * Reads the product's identity strings and the two ad network sections from one JSON object, with
 * defaults for absent keys.
 */
#include "app/BuildSettings.h"

#include <fstream>

namespace teavora::app {

std::optional<BuildSettings> BuildSettings::Load(const std::filesystem::path& file,
                                                 std::string& error) {
    std::ifstream in(file);
    // Parsing with exceptions off gives a discarded value for malformed text, so it shares one
    // error path with an unreadable file.
    const nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!in || j.is_discarded() || !j.is_object()) {
        error = "cannot read the build settings " + file.string();
        return std::nullopt;
    }
    BuildSettings s;
    s.productName = j.value("productName", "");
    s.applicationIdentifier = j.value("applicationIdentifier", "");
    s.contactEmail = j.value("contactEmail", "");
    s.storePagePrefix = j.value("storePagePrefix", "");
    // A section that is not an object leaves the member's empty object in place.
    if (j.contains("admob") && j["admob"].is_object()) s.admob = j["admob"];
    if (j.contains("ironsource") && j["ironsource"].is_object()) s.ironsource = j["ironsource"];
    return s;
}

}  // namespace teavora::app
