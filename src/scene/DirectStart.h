#pragma once
#include "platform/engine/Behaviour.h"

// Opens the game on the gameplay screen with the first drink. It stands in for the loading
// screen and the menus until they lead there themselves.
class DirectStart : public teavora::engine::Behaviour {
  protected:
    void Start() override;
};
