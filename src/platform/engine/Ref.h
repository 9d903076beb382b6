#pragma once
#include <memory>

namespace teavora::engine {

// A checked, non-owning reference to something that lives as long as a scene object: it reads as
// empty once that object is destroyed. Use it for anything that can go away under you (topping
// pieces, toasts, list entries, the hint hand); plain pointers are for things that live as long as
// the scene.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(T* target, std::weak_ptr<const void> alive) : target_(target), alive_(std::move(alive)) {}

    T* get() const { return alive_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        target_ = nullptr;
        alive_.reset();
    }

  private:
    T* target_ = nullptr;
    std::weak_ptr<const void> alive_;
};

}  // namespace teavora::engine
