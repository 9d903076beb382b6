#pragma once
#include <memory>

namespace teavora::ads {

// Lets work scheduled for later (a load finishing, an event being raised) find out whether the
// object that scheduled it still exists: capture Watch() and test Alive(watch) before touching it.
class LifeGuard {
  public:
    using Watch = std::weak_ptr<const char>;

    LifeGuard() : token_(std::make_shared<const char>('\0')) {}
    LifeGuard(const LifeGuard&) = delete;
    LifeGuard& operator=(const LifeGuard&) = delete;

    Watch watch() const { return token_; }
    static bool Alive(const Watch& watch) { return !watch.expired(); }

  private:
    std::shared_ptr<const char> token_;
};

}  // namespace teavora::ads
