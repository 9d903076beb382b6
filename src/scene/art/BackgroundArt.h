#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "scene/art/Painter.h"

namespace teavora::art {

// The full-screen scenes behind the cup ("bg_*") and behind the menus ("menu_background"): soft
// pastel places made of simple shapes, busiest at the edges so the cup in the middle stands out.
class BackgroundArt {
  public:
    static bool Draw(std::string_view name, Painter& p);
    static std::vector<std::string> Names();
};

}  // namespace teavora::art
