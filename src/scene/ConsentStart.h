#pragma once
#include "platform/engine/Behaviour.h"

// Starts the consent flow before the first frame, so the form (when the user must answer it)
// comes up over the loading screen, before any ad is needed.
class ConsentStart : public teavora::engine::Behaviour {
  protected:
    void Start() override;
};
