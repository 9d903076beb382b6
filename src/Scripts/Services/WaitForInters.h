#pragma once
#include "platform/engine/Behaviour.h"

// A small pacing timer counted in physics steps. No show request consults it; the topping
// buttons switch it on.
class WaitForInters : public teavora::engine::Behaviour {
  public:
    static WaitForInters* instance;
    static bool enable;

    float desTime = 35;
    float startingTime = 0;
    bool ready = false;

    bool Ready() const { return ready; }
    void restart() {
        startingTime = 0;
        ready = false;
    }

  protected:
    void Awake() override {
        instance = this;
        enable = true;
    }
    void FixedUpdate() override {
        if (ready || !enable) return;
        startingTime += time().fixedDeltaTime;
        if (startingTime >= desTime) ready = true;
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
