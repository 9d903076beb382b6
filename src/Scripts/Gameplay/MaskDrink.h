#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/physics/TriggerReceiver.h"

namespace teavora::audio {
class AudioSource;
}
class GameManager;
class UIManager;
class WaterRotation;

// On the liquid's level mask: while its trigger touches the straw's end the level sinks; when it
// has sunk out of the cup's inside the drink is finished, counted and the done panel shown.
class MaskDrink : public teavora::engine::Behaviour, public teavora::physics::TriggerReceiver {
  public:
    WaterRotation* waterRotation = nullptr;
    GameManager* gameManager = nullptr;
    UIManager* uiManager = nullptr;
    float speed = 0;  // mask units per second while drinking
    bool canDrink = false;
    // The sipping sound (the behaviour's own audio source).
    teavora::audio::AudioSource* sipSound = nullptr;

    void OnTriggerEnter2D(teavora::physics::Collider2D& other) override;
    void OnTriggerExit2D(teavora::physics::Collider2D& other) override;
    bool ReactsToTag(std::string_view tag) const override;

    // The modes in which the cup is drunk and can be finished.
    static bool DrinkingAllowed(int mode);

  protected:
    void OnDisable() override;

  private:
    teavora::engine::Routine Drink();
    void FinishDrink();
    void StopSip();

    teavora::engine::Coroutine drinking_;
};
