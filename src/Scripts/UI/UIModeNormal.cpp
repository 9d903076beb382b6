#include "Scripts/UI/UIModeNormal.h"

void UIModeNormal::OnEnable() {
    if (toppingView) toppingView->SetActive(false);
    if (bgView) bgView->SetActive(false);
}
