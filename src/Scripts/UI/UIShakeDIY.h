#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class GameManager;

// On the DIY shaking panel: the recipe's cup closed with its lid, a counter of the shakes
// ("1/3") and, at every counted shake, a jolt of the cup and the shaking sound.
class UIShakeDIY : public teavora::engine::Behaviour {
  public:
    static constexpr const char* kShakeSound = "shake";
    static constexpr const char* kJoltState = "open";  // the cup's pop animation

    GameManager* gameManager = nullptr;
    teavora::ui::Image* cup = nullptr;
    teavora::ui::Text* counter = nullptr;
    int shakesNeeded = 3;

    // A shake was counted; `count` shakes so far.
    void Counted(int count);

  protected:
    void OnEnable() override;

  private:
    void ShowCount(int count);
};
