#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "scene/art/Painter.h"

namespace teavora::art {

// The title picture ("logo"): a smiling milk-tea cup beside the game's name on a chunky
// rounded banner; and the home-screen icon with the same cup ("icon" a rounded tile,
// "icon_full" edge to edge).
class LogoArt {
  public:
    static bool Draw(std::string_view name, Painter& p);
    static std::vector<std::string> Names();
};

}  // namespace teavora::art
