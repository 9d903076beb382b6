/*
 * Shows shake progress: enabling resets the counter and takes the cup's picture from the recipe
 * being made, and each counted shake updates the text and plays the jolt and the sound.
 */
#include "Scripts/UI/UIShakeDIY.h"

#include <string>

#include "Scripts/GameManager.h"
#include "Scripts/Services/AudioManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Animator.h"

void UIShakeDIY::OnEnable() {
    ShowCount(0);
    if (!cup || !gameManager) return;
    const auto& recipe = gameManager->tempSaveDrink;
    const int base = recipe ? recipe->milkTeaType : 0;
    // Asked before the cast and index below; when the answer is no, the cup keeps its current
    // sprite.
    if (gameManager->HasDrinkType(base))
        cup->sprite = gameManager->listBoba[static_cast<std::size_t>(base)].image;
}

void UIShakeDIY::Counted(int count) {
    ShowCount(count);
    if (cup) {
        if (auto* animator = cup->gameObject().GetComponent<teavora::ui::Animator>())
            animator->Play(kJoltState);
    }
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(kShakeSound, 1, 1);
}

void UIShakeDIY::ShowCount(int count) {
    if (counter) counter->text = std::to_string(count) + "/" + std::to_string(shakesNeeded);
}
