#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

// One background in the gameplay screen's background list. Every tap is a chance for an
// interstitial; a locked one offers a rewarded ad to unlock it for good.
class BgItem : public teavora::engine::Behaviour {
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
