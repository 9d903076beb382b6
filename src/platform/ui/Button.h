#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/GuardedCall.h"

namespace teavora::ui {

// A clickable control. A click is a press and release on the same button; Click() delivers one
// to every listener in the order they were added. Listeners added during a click wait for the
// next one.
class Button : public engine::Behaviour {
  public:
    using Listener = std::function<void()>;
    bool interactable = true;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Runs the listeners if the button can be clicked now (shown, enabled, interactable);
    // returns whether it could.
    bool Click() {
        if (!interactable || !isActiveAndEnabled()) return false;
        std::vector<Listener> snapshot = listeners_;
        for (auto& l : snapshot) engine::GuardedCall(log(), "Click", gameObject().name(), l);
        return true;
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace teavora::ui
