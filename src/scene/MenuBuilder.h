#pragma once
#include "scene/SceneContext.h"

// The menus: the main menu, the Normal-mode carousel, the saved recipes, the DIY base picker on
// the gameplay screen and the completion panel's save button.
class MenuBuilder {
  public:
    static void Build(SceneContext& context);
};
