#pragma once
#include "scene/SceneContext.h"

// The objects of the game's services: analytics and remote configuration, the ad service with
// its pacing timer, and audio. Built first, so their single instances register before the
// screens' behaviours wake.
class ServicesBuilder {
  public:
    static void Build(SceneContext& context);
};
