#pragma once
#include "platform/engine/Behaviour.h"

// The loading screen's little animation: its children (pearls) bob up and down one after the
// other, like bubbles rising through tea. Decoration only; it changes nothing but their place.
class BobbingPearls : public teavora::engine::Behaviour {
  public:
    static constexpr float kAmplitude = 26;  // design pixels
    static constexpr float kPeriodSeconds = 1.2f;
    static constexpr float kPhaseStep = 0.9f;  // radians between neighbours

  protected:
    void Update() override;
};
