#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

// On the drinking panel: the topping and background lists start closed whenever it is shown,
// and close with it, so a list left open never lies over the DIY steps.
class UIModeNormal : public teavora::engine::Behaviour {
  public:
    teavora::engine::GameObject* toppingView = nullptr;
    teavora::engine::GameObject* bgView = nullptr;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void CloseLists();
};
