#pragma once
#include "scene/SceneContext.h"

// The settings panel: opened from the drinking panel's settings button, it holds the music and
// vibration switches (handed to the audio manager) and a close button. Built after the
// gameplay screen.
class SettingsPanelBuilder {
  public:
    static void Build(SceneContext& context);
};
