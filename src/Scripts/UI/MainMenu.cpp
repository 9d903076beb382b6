/*
 * Binds each play button to an analytics event followed by a screen switch: the chosen screen is
 * activated before the menu's own object is switched off.
 */
#include "Scripts/UI/MainMenu.h"

#include "Scripts/Services/FirebaseManager.h"

void MainMenu::Awake() {
    btnPlay->AddListener([this] {
        FirebaseManager::TrackEvent("PLAY_NORMAL");
        StartNomal();
    });
    btnDIY->AddListener([this] {
        FirebaseManager::TrackEvent("PLAY_DIY");
        StartDIY();
    });
}

void MainMenu::StartNomal() {
    selectMilkTeaNomal->SetActive(true);
    gameObject().SetActive(false);
}

void MainMenu::StartDIY() {
    FirebaseManager::TrackEvent("PLAY_DIY_STEP_1");
    savedDrinkDIY->SetActive(true);
    gameObject().SetActive(false);
}
