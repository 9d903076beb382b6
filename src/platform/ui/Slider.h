#pragma once
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace teavora::ui {

// A horizontal value control between minValue and maxValue. SetValue clamps and, when the value
// changes, calls the listeners in the order they were added (on the main thread, at once).
class Slider : public engine::Behaviour {
  public:
    using Listener = std::function<void(float)>;
    float minValue = 0;
    float maxValue = 1;
    bool interactable = true;

    float value() const { return value_; }
    void SetValue(float v) {
        v = std::clamp(v, minValue, maxValue);
        if (v == value_) return;
        value_ = v;
        std::vector<Listener> snapshot = listeners_;
        for (auto& l : snapshot) l(value_);
    }
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

  private:
    float value_ = 1;
    std::vector<Listener> listeners_;
};

}  // namespace teavora::ui
