#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/ui/RectTransform.h"

// On a full-screen background that covers its canvas at an aspect (RectTransform's
// EnvelopeParent): when created, and again when the screen changes, widens that aspect to the
// screen's on screens wider than the art's own, so the background fills them exactly (its art
// extends itself sideways without stretching) instead of being cropped to a band; narrower screens
// keep the art's aspect and see its middle.
class BackgroundFit : public teavora::engine::Behaviour {
  public:
    float artAspect = 1080.0f / 1920.0f;  // width / height the art is drawn for
    teavora::ui::RectTransform* rect = nullptr;

  protected:
    void Awake() override { Fit(); }
    void OnScreenChanged() override { Fit(); }

  private:
    void Fit();
};
