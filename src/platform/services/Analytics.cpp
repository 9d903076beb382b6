/*
 * Translates dependency statuses to names and back through one shared table, so the two directions
 * cannot disagree.
 */
#include "platform/services/Analytics.h"

#include <array>
#include <utility>

namespace teavora::platform {

namespace {

// A new enumerator needs a row here and a larger array size; without a row it would be named
// "UnavailableOther".
constexpr std::array<std::pair<DependencyStatus, std::string_view>, 8> kStatusNames = {{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    for (const auto& [s, name] : kStatusNames)
        if (s == status) return name;
    // Reached for a value outside the table, such as one cast from an integer.
    return "UnavailableOther";
}

// The match is exact and case-sensitive: "available" or an empty name gives nullopt, not
// UnavailableOther.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
    for (const auto& [s, n] : kStatusNames)
        if (n == name) return s;
    return std::nullopt;
}

}  // namespace teavora::platform
