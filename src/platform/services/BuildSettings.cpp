/*
 * Turns settings JSON into a BuildSettings, with a run's own file optionally laid over it.
 * ReadOverlay parses and checks that file alone, so an error names the file it came from; its
 * result is then handed to Load, which merges it over the base file and fills the fields. Both run
 * CheckSwitches, and both report failure as nullopt with the reason in `error`, which stays
 * untouched on success.
 */
#include "platform/services/BuildSettings.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/services/Sandbox.h"

namespace teavora::services {

namespace {
constexpr const char* kSwitches = "switches";

// Comparing against a std::string compares the characters, not the pointers.
bool Listed(const char* const* first, const char* const* last, const std::string& name) {
    return std::any_of(first, last, [&name](const char* n) { return name == n; });
}
}  // namespace

std::optional<std::string> BuildSettings::CheckSwitches(const nlohmann::json& settings) {
    if (!settings.is_object() || !settings.contains(kSwitches)) return std::nullopt;
    // The contains test above must come first: operator[] on a const object requires the key to
    // exist.
    const nlohmann::json& switches = settings[kSwitches];
    if (!switches.is_object()) return std::string("\"switches\" is not an object");
    for (const auto& [name, value] : switches.items()) {
        if (Listed(std::begin(kBoolSwitches), std::end(kBoolSwitches), name)) {
            if (!value.is_boolean()) return "switch \"" + name + "\" must be true or false";
        } else if (Listed(std::begin(kIntSwitches), std::end(kIntSwitches), name)) {
            // Negative numbers pass, but 5.0 does not, because the parser stores it as a float.
            if (!value.is_number_integer()) return "switch \"" + name + "\" must be a whole number";
        } else {
            return "unknown switch \"" + name + "\"";
        }
    }
    return std::nullopt;
}

std::optional<nlohmann::json> BuildSettings::ReadOverlay(const std::filesystem::path& file,
                                                         std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read build settings file " + file.string();
        return std::nullopt;
    }
    // With exceptions turned off, malformed text comes back as a discarded value, tested below.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "build settings file " + file.string() + " is not a JSON object";
        return std::nullopt;
    }
    if (auto problem = CheckSwitches(j)) {
        error = file.string() + ": " + *problem;
        return std::nullopt;
    }
    return j;
}

std::optional<BuildSettings> BuildSettings::Load(const std::filesystem::path& file,
                                                 const nlohmann::json& overlay,
                                                 std::string& error) {
    std::ifstream in(file);
    nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!in || j.is_discarded() || !j.is_object()) {
        error = "cannot read the build settings " + file.string();
        return std::nullopt;
    }
    // Only an object may be merged, since a merge patch of any other type would replace the whole
    // document. An overlay of {"switches": {"noAds": true}} changes that one switch and keeps the
    // rest.
    if (overlay.is_object()) j = platform::Sandbox::Merge(std::move(j), overlay);
    // Checked after the merge, so a bad switch from either source is caught.
    if (auto problem = CheckSwitches(j)) {
        error = "build settings: " + *problem;
        return std::nullopt;
    }
    BuildSettings s;
    s.productName = j.value("productName", "");
    s.applicationIdentifier = j.value("applicationIdentifier", "");
    s.contactEmail = j.value("contactEmail", "");
    s.storePagePrefix = j.value("storePagePrefix", "");
    // (moved out: j is this call's own parse)
    if (j.contains("admob") && j["admob"].is_object()) s.admob = std::move(j["admob"]);
    if (j.contains("ironsource") && j["ironsource"].is_object())
        s.ironsource = std::move(j["ironsource"]);
    // CheckSwitches has already refused a non-object, so only a missing key leaves the default
    // empty object.
    if (j.contains(kSwitches) && j[kSwitches].is_object()) s.switches = std::move(j[kSwitches]);
    return s;
}

}  // namespace teavora::services
