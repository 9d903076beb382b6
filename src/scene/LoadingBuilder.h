#pragma once
#include "scene/SceneContext.h"

// The loading screen (`loadingCanvas`, with LoadingBar) and its pop-up (`loadingPopup`, with
// LoadingUI): the title art, a bar both share, the "Loading...NN%" text and the pop-up's
// percentage. The scene opens on it with the menu hidden; the pop-up's completion event brings
// up the menu and, on the first launch, the language screen. Built after the menu and the
// language screen, which it refers to.
class LoadingBuilder {
  public:
    static void Build(SceneContext& context);
};
