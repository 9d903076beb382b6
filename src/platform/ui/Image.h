#pragma once
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Color.h"

namespace teavora::ui {

// A UI picture: a named sprite (drawn in code from its name), a tint and a fill amount for
// radial or horizontal fills such as progress bars.
class Image : public engine::Behaviour {
  public:
    enum class Fill { None, Horizontal, Radial };
    // The sprite name of a plain image: no picture is painted, the rectangle is filled with
    // `color` alone (a veil), so even a full-screen one costs only the blending.
    static constexpr const char* kPlain = "#plain";
    std::string sprite;
    Color color;
    Fill fill = Fill::None;
    float fillAmount = 1;
    bool preserveAspect = true;
    bool raycastTarget = true;
};

}  // namespace teavora::ui
