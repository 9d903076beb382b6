#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "scene/art/Painter.h"

namespace teavora::art {

// Everything that belongs to one drink: the drink in its cup for the pickers ("drink_*"), its
// liquid column inside the gameplay cup ("boba_*"), the pearls resting at its bottom
// ("bot_pearls_*") and its label badge ("tag_*").
class DrinkArt {
  public:
    // Paints the named picture and answers true, or answers false for a name it does not draw.
    static bool Draw(std::string_view name, Painter& p);
    static std::vector<std::string> Names();
};

}  // namespace teavora::art
