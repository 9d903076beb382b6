#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "scene/art/Painter.h"

namespace teavora::art {

// The full-screen scenes behind the cup ("bg_*") and behind the menus ("menu_background"): soft
// pastel places made of simple shapes, busiest at the edges so the cup in the middle stands out.
// Drawn at the design screen's 9:16 or narrower (a screen taller than that crops the sides);
// wider pictures keep the scene's shapes and show its mirror image on either side.
class BackgroundArt {
  public:
    static constexpr float kAspect = 1080.0f / 1920.0f;  // width / height of a whole scene

    static bool Draw(std::string_view name, Painter& p);
    static std::vector<std::string> Names();
};

}  // namespace teavora::art
