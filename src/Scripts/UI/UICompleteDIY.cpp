/*
 * Lets the finished recipe be saved at most once per opening: the `saved` flag is reset on enable,
 * set by a save, and decides with the list's fullness what is shown.
 */
#include "Scripts/UI/UICompleteDIY.h"

#include "Scripts/UI/MenuSavedDrink.h"

void UICompleteDIY::OnEnable() {
    saved = false;
    ShowState();
}

void UICompleteDIY::Start() {
    if (saveButton) saveButton->AddListener([this] { SaveRecipe(); });
}

void UICompleteDIY::SaveRecipe() {
    if (saved || !menuSavedDrink || menuSavedDrink->IsFull()) return;
    menuSavedDrink->AddSavedDrink();
    saved = true;
    ShowState();
}

void UICompleteDIY::ShowState() {
    // Tested only while unsaved, so a save that takes the last slot shows the saved label, not the
    // full one.
    const bool full = !saved && menuSavedDrink && menuSavedDrink->IsFull();
    if (saveButton) saveButton->gameObject().SetActive(!saved && !full);
    if (savedLabel) savedLabel->SetActive(saved);
    if (fullLabel) fullLabel->SetActive(full);
}
