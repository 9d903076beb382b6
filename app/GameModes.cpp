/*
 * Maps start mode names to numbers and back through the same StartModeName call, so both
 * directions agree; an unknown name or number gives nullopt.
 */
#include "app/GameModes.h"

#include "Scripts/GameManager.h"

namespace teavora::app {

std::optional<int> GameModes::ModeNumber(std::string_view name) const {
    for (int mode = 0; mode < kStartModeCount; ++mode) {
        if (name == StartModeName(mode)) return mode;
    }
    return std::nullopt;
}

std::optional<std::string> GameModes::ModeName(int mode) const {
    if (mode < 0 || mode >= kStartModeCount) return std::nullopt;
    return StartModeName(mode);
}

}  // namespace teavora::app
