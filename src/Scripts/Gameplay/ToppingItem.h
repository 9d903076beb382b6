#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

// One topping in the gameplay screen's topping list. Tapping drops a piece of it (a new choice
// is a chance for an interstitial); a locked one offers a rewarded ad to unlock it for good.
class ToppingItem : public teavora::engine::Behaviour {
  public:
    static constexpr int kTapVibrationMs = 1;
    static int currentId;

    int id = 0;
    bool isLock = false;

    int ID() const { return id; }
    void EarnItem();
    void OnClick();

  protected:
    void Awake() override;
    void Start() override;

  private:
    teavora::engine::GameObject* LockOverlay() const;
};
