#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector.h"
#include "platform/ui/RectTransform.h"

// On a full-screen UI rectangle: when created, and again when the screen changes, anchors it to the
// device's safe area, so what it holds keeps clear of notches and system bars.
class SafeArea : public teavora::engine::Behaviour {
  public:
    teavora::ui::RectTransform* rect = nullptr;
    teavora::ui::RectTransform::Rect safeArea;  // pixels, origin bottom left
    teavora::engine::Vector2 minAnchor;
    teavora::engine::Vector2 maxAnchor;

  protected:
    void Awake() override;
    void OnScreenChanged() override { Fit(); }

  private:
    void Fit();
};
