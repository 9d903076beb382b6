#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"

class GameManager;
class UIManager;
class AdsUtilities;

// The DIY base picker on the gameplay screen: one button per milk-tea base with a selection
// marker, and OK, which starts pouring.
class MenuDrinkDIY : public teavora::engine::Behaviour {
  public:
    GameManager* gameManager = nullptr;
    UIManager* uiManager = nullptr;
    AdsUtilities* appLovin = nullptr;
    std::vector<teavora::ui::Button*> listItemButton;
    teavora::ui::Button* okButton = nullptr;
    int currentItem = 0;

    void SelectMilkteaDIY();

  protected:
    void Start() override;

  private:
    void SetMarker(int index, bool shown);
};
