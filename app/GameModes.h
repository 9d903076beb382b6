#pragma once
#include "platform/desktop/headless/ScenarioModes.h"

namespace teavora::app {

// The game's modes as scripts name them, available before any game exists.
class GameModes : public headless::ScenarioModes {
  public:
    std::optional<int> ModeNumber(std::string_view name) const override;
    std::optional<std::string> ModeName(int mode) const override;
};

}  // namespace teavora::app
