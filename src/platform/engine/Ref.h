#pragma once
#include <utility>

#include "platform/engine/Lifetime.h"

namespace teavora::engine {

// A checked, non-owning reference to something that lives as long as a scene object: it reads as
// empty once that object is destroyed. Use it for anything that can go away under you (topping
// pieces, toasts, list entries, the hint hand); plain pointers are for things that live as long as
// the scene.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(T* target, Lifetime::Handle alive) : target_(target), alive_(std::move(alive)) {}

    T* get() const { return alive_ ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        target_ = nullptr;
        alive_ = {};
    }

  private:
    T* target_ = nullptr;
    Lifetime::Handle alive_;
};

}  // namespace teavora::engine
