#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/ui/RectTransform.h"

// On a rectangle filling a safe-area panel (SafeArea): when created, and again when the screen
// changes, lifts its bottom edge above the band a bottom banner takes on this screen, so what it
// holds is never under a banner.
// The band's height follows the screen (an anchored adaptive banner: 50 to 90 dp, at most 15 % of
// the safe height), so the lift is set here rather than in the layout.
class BannerSpace : public teavora::engine::Behaviour {
  public:
    teavora::ui::RectTransform* rect = nullptr;
    float bandHeight = 0;  // pixels

  protected:
    void Awake() override;
    void OnScreenChanged() override { Fit(); }

  private:
    void Fit();
};
