#pragma once
#include "Scripts/Gameplay/CatalogItem.h"

// One topping in the gameplay screen's topping list. Tapping drops a piece of it (a new choice
// is a chance for an interstitial); a locked one offers a rewarded ad to unlock it for good.
class ToppingItem : public CatalogItem {
  public:
    static int currentId;

    ToppingItem() : CatalogItem("topping_") {}
    void EarnItem();
    void OnClick() override;
};
