/*
 * Keeps one base selected and turns it into the start of pouring. Start marks entry 0 and wires
 * the buttons; a tap moves the marker and currentItem together. OK goes through an interstitial to
 * SelectMilkteaDIY, which writes the base into the recipe held by gameManager->tempSaveDrink.
 */
#include "Scripts/UI/MenuDrinkDIY.h"

#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/UIManager.h"
#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/BannerPlacement.h"
#include "Scripts/Services/FirebaseManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

void MenuDrinkDIY::SetMarker(int index, bool shown) {
    // An index outside the list is ignored, and so is a button without children, since the marker
    // is its first child.
    if (index < 0 || static_cast<std::size_t>(index) >= listItemButton.size()) return;
    auto& button = listItemButton[static_cast<std::size_t>(index)]->gameObject();
    if (button.childCount() > 0) button.child(0).SetActive(shown);
}

void MenuDrinkDIY::Start() {
    SetMarker(0, true);
    okButton->AddListener(
        [this] { appLovin->ShowInterstitial("", [this] { SelectMilkteaDIY(); }); });
    for (std::size_t k = 0; k < listItemButton.size(); ++k) {
        auto* button = listItemButton[k];
        // A button beyond the end of listBoba keeps the picture it already has.
        if (auto* img = button->gameObject().GetComponent<teavora::ui::Image>();
            img && k < gameManager->listBoba.size()) {
            img->sprite = gameManager->listBoba[k].image;
        }
        button->AddListener([this, k] {
            const int index = static_cast<int>(k);
            if (index == currentItem) return;
            SetMarker(currentItem, false);
            currentItem = index;
            SetMarker(currentItem, true);
        });
    }
}

void MenuDrinkDIY::SelectMilkteaDIY() {
    FirebaseManager::TrackEvent("PLAY_DIY_STEP_3");
    // Without a recipe the mode, the UI and the banner stay as they were.
    if (!gameManager->tempSaveDrink) {
        log().Error("SelectMilkteaDIY: there is no recipe in progress");
        return;
    }
    gameManager->tempSaveDrink->milkTeaType = currentItem;
    gameManager->startMode = Mode_AddMilkTea;
    uiManager->SetUIForMode();
    gameManager->InitGamePlay(currentItem);
    BannerPlacement::Show(BannerPlacement::kPlay);
}
