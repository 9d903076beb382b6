#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/ui/Screen.h"

// The screen the screen-fitting behaviours read when created: the scene's screen, or the
// design screen (with a warning) when the scene was given none.
class ScreenSize {
  public:
    static teavora::ui::Screen Of(const teavora::engine::Behaviour& behaviour);
};
