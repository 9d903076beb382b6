/*
 * Declares the menu's two start actions, public so that other code can call them without a button
 * press; both buttons must be assigned before Awake runs.
 */
#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

class AdsUtilities;

// The main menu: the two ways to play.
class MainMenu : public teavora::engine::Behaviour {
  public:
    AdsUtilities* appLovin = nullptr;
    teavora::ui::Button* btnPlay = nullptr;
    teavora::ui::Button* btnDIY = nullptr;
    teavora::engine::GameObject* selectMilkTeaNomal = nullptr;
    teavora::engine::GameObject* savedDrinkDIY = nullptr;

    void StartNomal();
    void StartDIY();

  protected:
    void Awake() override;
};
