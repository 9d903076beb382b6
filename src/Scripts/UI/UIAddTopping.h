#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

// On the topping panel: opens the topping list at its top with a pointing hand on the first
// topping, and removes the hand at the player's first press. The list closes with the panel:
// once the fifteenth piece is in, taps cannot drop more.
class UIAddTopping : public teavora::engine::Behaviour {
  public:
    static constexpr float kScrollToTop = 100;  // beyond 1: the view shows the top

    teavora::engine::GameObject* toppingView = nullptr;
    teavora::engine::Transform* firstToppingItem = nullptr;
    teavora::engine::Prefab handPrefab;
    teavora::engine::Ref<teavora::engine::GameObject> hand;
    bool clicked = false;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
