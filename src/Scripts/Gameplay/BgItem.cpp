/*
 * Sends a tap on a locked background to the unlock panel, and applies an open one from the
 * interstitial's callback through currentId.
 */
#include "Scripts/Gameplay/BgItem.h"

#include "Scripts/GameManager.h"
#include "Scripts/Services/AdsUtilities.h"

int BgItem::currentId = 0;

void BgItem::OnClick() {
    GameManager& gm = *GameManager::instance;
    if (gm.startMode == Mode_DoneDrink || gm.startMode == Mode_DoneDrinkDIY) return;
    currentId = id;
    if (isLock) {
        gm.ShowUIGetItem(*this);
        return;
    }
    VibrateTap();
    AdsUtilities::instance->ShowInterstitial(
        "", [] { GameManager::instance->SetBackgroundForInters(); });
}

void BgItem::EarnItem() {
    Unlock();
    // Applied directly by its own id, without an interstitial.
    GameManager::instance->SetBackground(id);
}
