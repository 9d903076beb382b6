#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "scene/art/Painter.h"

namespace teavora::art {

// The toppings dropped into a DIY drink ("topping_*"): glossy and readable from 50 px up. Each
// keeps its own proportions (those of its collider), centred in the picture asked for.
class ToppingArt {
  public:
    static bool Draw(std::string_view name, Painter& p);
    static std::vector<std::string> Names();
};

}  // namespace teavora::art
