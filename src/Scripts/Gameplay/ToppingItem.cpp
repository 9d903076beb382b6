/*
 * Turns a tap on a topping into a spawned piece or, when it is locked, into the unlock offer; taps
 * in the two finished modes are ignored.
 */
#include "Scripts/Gameplay/ToppingItem.h"

#include "Scripts/GameManager.h"
#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/WaitForInters.h"
#include "platform/engine/Scene.h"
#include "platform/store/SettingsStore.h"

int ToppingItem::currentId = 0;

namespace {
constexpr const char* kKeyCanShowInters = "can_show_inters";
}

void ToppingItem::OnClick() {
    GameManager& gm = *GameManager::instance;
    if (gm.startMode == Mode_DoneDrink || gm.startMode == Mode_DoneDrinkDIY) return;
    if (!WaitForInters::enable) {
        Service<teavora::platform::SettingsStore>().SetInt(kKeyCanShowInters, 1);
        WaitForInters::enable = true;
    }
    if (id != currentId) {
        // Shared by the whole list and set before the lock test, so a locked topping becomes the
        // current choice too. Tapping the current, unlocked topping again spawns at once, without
        // an interstitial.
        currentId = id;
        if (!isLock) {
            VibrateTap();
            AdsUtilities::instance->ShowInterstitial("",
                                                     [] { GameManager::instance->SpawnItem(); });
        } else {
            gm.ShowUIGetItem(*this);
        }
        return;
    }
    if (!isLock) {
        VibrateTap();
        gm.SpawnItem();
    } else {
        gm.ShowUIGetItem(*this);
    }
}

void ToppingItem::EarnItem() {
    Unlock();
}
