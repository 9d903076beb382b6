/*
 * Keeps the topping list and its pointing hand in step with the panel: enabling shows the list and
 * sets up a new hand, the per-frame update removes the hand at a press, and disabling hides the
 * list.
 */
#include "Scripts/UI/UIAddTopping.h"

#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/ScrollRect.h"

void UIAddTopping::OnEnable() {
    clicked = false;
    if (toppingView) toppingView->SetActive(true);
    // A hand left from an earlier visit goes first, so there is only ever one.
    if (hand) scene().Destroy(*hand);
    if (firstToppingItem && handPrefab.valid()) {
        hand = scene().Instantiate(handPrefab, firstToppingItem->gameObject()).ref();
    }
    if (toppingView) {
        if (auto* scroll = toppingView->GetComponentInChildren<teavora::ui::ScrollRect>()) {
            scroll->verticalNormalizedPosition = kScrollToTop;
        }
    }
}

void UIAddTopping::OnDisable() {
    // The hand is left alone here; OnEnable clears one that remains.
    if (toppingView) toppingView->SetActive(false);
}

void UIAddTopping::Update() {
    if (clicked) return;
    if (Service<teavora::platform::Input>().pointerWentDown() && hand) scene().Destroy(*hand);
}
