#pragma once
#include "Scripts/Gameplay/CatalogItem.h"

// One background in the gameplay screen's background list. Every tap is a chance for an
// interstitial; a locked one offers a rewarded ad to unlock it for good.
class BgItem : public CatalogItem {
  public:
    static int currentId;

    BgItem() : CatalogItem("bg_") {}
    void EarnItem();
    void OnClick() override;
};
