#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/ui/CanvasScaler.h"

// Beside a canvas scaler: when created, and again when the screen changes, makes the canvas fit the
// design width on screens narrower than the design aspect and the design height on wider ones, so
// the whole design screen is always on the canvas.
class ScalerUI : public teavora::engine::Behaviour {
  public:
    float baseWidth = 1080;
    float baseHeight = 1920;
    float ratio = 0;  // the match value applied: 0 fits the width, 1 the height
    teavora::ui::CanvasScaler* scaler = nullptr;
    float curWid = 0;
    float curHei = 0;

  protected:
    void Awake() override;
    void OnScreenChanged() override { Fit(); }

  private:
    void Fit();
};
