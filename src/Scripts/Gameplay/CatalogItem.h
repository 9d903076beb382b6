#pragma once
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

// What a topping and a background in the gameplay screen's lists share: an id, a lock that a
// rewarded ad opens for good (stored as "<prefix><id>"), the lock overlay (the button's first
// child) and the tap.
class CatalogItem : public teavora::engine::Behaviour {
  public:
    static constexpr int kTapVibrationMs = 1;

    int id = 0;
    bool isLock = false;

    int ID() const { return id; }
    virtual void OnClick() = 0;

  protected:
    explicit CatalogItem(const char* keyPrefix) : keyPrefix_(keyPrefix) {}

    // A locked item whose key is stored starts unlocked; the stored value is not looked at.
    void Awake() override;
    // The tap goes to OnClick; a locked item shows its overlay.
    void Start() override;
    // Unlocks for good: the key is stored at once and the overlay hidden.
    void Unlock();
    // A 1 ms buzz, when the player's vibration switch is on.
    static void VibrateTap();

  private:
    teavora::engine::GameObject* LockOverlay() const;
    std::string Key() const { return keyPrefix_ + std::to_string(id); }
    const char* keyPrefix_;
};
