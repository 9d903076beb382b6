#pragma once
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

// Short messages for the player: in-game toasts drawn by the game for a given time, and the
// phone's own native toast.
class Toast : public teavora::engine::Behaviour {
  public:
    static Toast* insstance;

    // Set in the scene: one toast (a text label on its own canvas) and where copies go.
    teavora::engine::Prefab ToastPrefabs;
    teavora::engine::Transform* parent = nullptr;

    // Shows `message` for `time` seconds of game time (0 or less: until the end of this frame).
    // Toasts are not queued: a second one while the first shows appears at the same place.
    void ShowToastUI(const std::string& message, float time);
    // A short native toast, built on the phone's UI thread; the caller does not wait for it.
    // Without a device (no toast service registered) it is dropped.
    static void ShowToastNativeAndroid(const std::string& message);

    // The in-game toasts still on screen, oldest first.
    std::vector<teavora::engine::GameObject*> shownToasts() const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::vector<teavora::engine::Ref<teavora::engine::GameObject>> toasts_;
};
