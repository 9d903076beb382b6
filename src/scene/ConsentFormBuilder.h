#pragma once
#include "scene/SceneContext.h"

// The consent SDK's form: its own canvas over every screen (the loading screen included), the
// first layer and the purposes' second layer, hidden until the SDK shows it.
class ConsentFormBuilder {
  public:
    static void Build(SceneContext& context);
};
