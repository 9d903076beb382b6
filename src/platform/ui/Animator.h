#pragma once
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace teavora::ui {

// Plays named animation states on a UI element and reacts to triggers. The drawing reads the
// current state and how long it has played; triggers are kept in order for the state's logic.
class Animator : public engine::Behaviour {
  public:
    void Play(std::string state) {
        current_ = std::move(state);
        startedAt_ = time().time;
    }
    void SetTrigger(std::string trigger) {
        triggers_.push_back(trigger);
        Play(std::move(trigger));
    }
    const std::string& currentState() const { return current_; }
    double stateTime() const { return time().time - startedAt_; }
    const std::vector<std::string>& triggers() const { return triggers_; }

  protected:
    void OnEnable() override {
        current_ = "open";
        startedAt_ = time().time;
    }

  private:
    std::string current_ = "open";
    double startedAt_ = 0;
    std::vector<std::string> triggers_;
};

}  // namespace teavora::ui
