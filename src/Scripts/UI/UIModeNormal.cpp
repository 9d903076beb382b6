/*
 * Hides the topping and background lists on both enable and disable, skipping unset ones.
 */
#include "Scripts/UI/UIModeNormal.h"

void UIModeNormal::OnEnable() {
    CloseLists();
}

void UIModeNormal::OnDisable() {
    CloseLists();
}

void UIModeNormal::CloseLists() {
    if (toppingView) toppingView->SetActive(false);
    if (bgView) bgView->SetActive(false);
}
