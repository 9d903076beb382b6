#pragma once
#include "scene/SceneContext.h"

// The gameplay screen's interface: the background, the overlay with the panel of each mode,
// the topping and background lists, the get-item, rating and no-internet panels.
class GameplayScreenBuilder {
  public:
    static void Build(SceneContext& context);
};
