/*
 * Loads, checks and merges the JSON that drives the simulated services, and hands out its
 * sections. ReadFile runs CheckNumbers over the parsed tree before returning it. Merge and the
 * constructor do not repeat that check.
 */
#include "platform/services/Sandbox.h"

#include <cmath>
#include <fstream>

namespace teavora::platform {

Sandbox::Sandbox(nlohmann::json root) : root_(std::move(root)) {
    // Keeps root_ an object whatever was passed in, so Section can look up keys in it.
    if (!root_.is_object()) root_ = nlohmann::json::object();
}

std::optional<nlohmann::json> Sandbox::ReadFile(const std::filesystem::path& path,
                                                std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read sandbox file " + path.string();
        return std::nullopt;
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "sandbox file " + path.string() + " is not a JSON object";
        return std::nullopt;
    }
    std::string why;
    if (!CheckNumbers(j, "", why)) {
        error = "sandbox file " + path.string() + ": " + why;
        return std::nullopt;
    }
    return j;
}

// Walks nested objects depth first and stops at the first bad number. `at` is the dotted path so
// far: "remoteConfig" and "throttleSeconds" join as "remoteConfig.throttleSeconds".
bool Sandbox::CheckNumbers(const nlohmann::json& object, const std::string& at,
                           std::string& error) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string key = at.empty() ? it.key() : at + "." + it.key();
        // The remote values are the game's data, not durations.
        if (it->is_object() && it.key() != kRemoteValues) {
            if (!CheckNumbers(*it, key, error)) return false;
            continue;
        }
        if (!it->is_number()) continue;
        const double value = it->get<double>();
        // The suffix test is case-sensitive. A duration of 0 or exactly kMaxSeconds is accepted.
        const bool duration = it.key() == "seconds" || it.key().ends_with("Seconds");
        if (!std::isfinite(value) || (duration && (value < 0 || value > kMaxSeconds))) {
            error = key + " is " + it->dump() + "; " +
                    (duration ? "it must be seconds from 0 to " + std::to_string(kMaxSeconds)
                              : std::string("it must be a finite number"));
            return false;
        }
    }
    return true;
}

// By merge patch rules a null in `overrides` removes the key, and an array replaces the old one
// whole.
nlohmann::json Sandbox::Merge(nlohmann::json base, const nlohmann::json& overrides) {
    base.merge_patch(overrides);
    return base;
}

const nlohmann::json& Sandbox::Section(std::string_view name) const {
    // Static, so the returned reference outlives the call; a found section instead lives inside
    // root_ and lasts only as long as this Sandbox.
    static const nlohmann::json kEmpty = nlohmann::json::object();
    auto it = root_.find(name);
    return (it != root_.end() && it->is_object()) ? *it : kEmpty;
}

}  // namespace teavora::platform
