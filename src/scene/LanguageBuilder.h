#pragma once
#include "scene/SceneContext.h"

// The language screen ("language"): one button per language, labelled in that language, with
// apply and back; opened from the settings panel. Also the Language behaviour, which holds every
// translatable label of the scene, so this is built after every other screen.
class LanguageBuilder {
  public:
    static void Build(SceneContext& context);
};
