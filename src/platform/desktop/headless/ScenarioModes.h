#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace teavora::headless {

// The game's modes as a scenario names them: by enum name ("Mode_DoneDrink") or by number.
// Kept apart from ScenarioTarget so a script can be checked before any game (and so any data
// directory) exists.
class ScenarioModes {
  public:
    virtual ~ScenarioModes() = default;

    // The mode's number for its enum name; nullopt when the game has no such mode.
    virtual std::optional<int> ModeNumber(std::string_view name) const = 0;
    // The enum name of a mode number; nullopt when the game has no such mode.
    virtual std::optional<std::string> ModeName(int mode) const = 0;
};

}  // namespace teavora::headless
