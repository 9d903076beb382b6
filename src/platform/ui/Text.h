#pragma once
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Color.h"

namespace teavora::ui {

// A text label. `text` is what is shown; `labelId` names a translatable label so the language
// layer can find it (empty for texts the code writes itself).
class Text final : public engine::Behaviour {
  public:
    enum class Align { Left, Center, Right };
    std::string text;
    std::string labelId;
    float fontSize = 48;
    Color color = Color::Rgb(0x4a2c1a);
    Align align = Align::Center;
    bool bold = false;
};

}  // namespace teavora::ui
