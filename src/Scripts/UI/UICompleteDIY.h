#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

class MenuSavedDrink;

// On the DIY completion panel: the finished recipe can be saved once. Each time the panel opens
// (a newly finished recipe) the save button is offered, unless the saved list is already full;
// a save hides the button and confirms it with a label, so the same recipe is never stored twice
// and the counter never passes its capacity.
class UICompleteDIY : public teavora::engine::Behaviour {
  public:
    MenuSavedDrink* menuSavedDrink = nullptr;
    teavora::ui::Button* saveButton = nullptr;
    teavora::engine::GameObject* savedLabel = nullptr;  // "Recipe saved!"
    teavora::engine::GameObject* fullLabel = nullptr;   // the list holds its capacity already
    bool saved = false;

    void SaveRecipe();

  protected:
    void OnEnable() override;
    void Start() override;

  private:
    void ShowState();
};
