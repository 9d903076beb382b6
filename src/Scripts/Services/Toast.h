#pragma once
#include <string>

#include "platform/engine/Behaviour.h"

// The in-game toast: a short text over the game for a few seconds.
class Toast : public teavora::engine::Behaviour {
  public:
    static Toast* insstance;

    // Shows `text` for `seconds`; recorded in the device record's toasts.
    void ShowToastUI(const std::string& text, float seconds);

  protected:
    void Awake() override;
    void OnDestroy() override;
};
