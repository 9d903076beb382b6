#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

// On the drinking panel: the topping and background lists start closed whenever it is shown.
class UIModeNormal : public teavora::engine::Behaviour {
  public:
    teavora::engine::GameObject* toppingView = nullptr;
    teavora::engine::GameObject* bgView = nullptr;

  protected:
    void OnEnable() override;
};
