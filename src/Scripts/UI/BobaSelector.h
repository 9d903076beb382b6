#pragma once
#include <vector>

#include "Scripts/GameManager.h"
#include "Scripts/Services/LocalText.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class AdsUtilities;

// The Normal-mode carousel: one ready drink at a time, arrows that wrap around, and the drink
// button that starts it.
class BobaSelector : public teavora::engine::Behaviour {
  public:
    AdsUtilities* appLovin = nullptr;
    GameManager* gameManager = nullptr;
    teavora::engine::GameObject* mainMenu = nullptr;
    teavora::ui::Button* back = nullptr;
    teavora::ui::Button* drinkButton = nullptr;
    teavora::ui::Button* next = nullptr;
    teavora::ui::Button* prev = nullptr;
    teavora::ui::Image* image = nullptr;
    teavora::ui::Image* tag = nullptr;
    // The shown drink's name under its picture, from the drinks' names by drink type, in the
    // applied language.
    teavora::ui::Text* nameText = nullptr;
    std::vector<LocalText> drinkNames;
    // The word on the tag's badge (the picture carries only its colour and icon), by drink
    // type, in the applied language.
    teavora::ui::Text* tagText = nullptr;
    std::vector<LocalText> tagNames;
    std::vector<GameManager::Bobaitem> listBoba;
    int currentPosition = 0;

    void NextSelectNormal();
    void PrevSelectNormal();
    void StartDrinkNormal();
    void PlayAnim(bool isNext);
    void BacktoMain();

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    void SetData(int position);
};
