#pragma once
#include <string>

#include "platform/engine/Behaviour.h"

// Short messages for the player: an in-game toast shown for a given time.
class Toast : public teavora::engine::Behaviour {
  public:
    static Toast* insstance;
    void ShowToastUI(const std::string& message, float time);

  protected:
    void Awake() override { insstance = this; }
    void OnDestroy() override {
        if (insstance == this) insstance = nullptr;
    }
};
