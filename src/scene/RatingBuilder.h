#pragma once
#include "scene/SceneContext.h"

// The rating dialog `uiRate` on the gameplay canvas (five star buttons, the rate button and a
// close button, with RateUI on it) and the always-present RateManager that owns it. Built after
// the gameplay screen and the settings panel, so the dialog lies over both.
class RatingBuilder {
  public:
    static void Build(SceneContext& context);
};
