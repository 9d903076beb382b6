#pragma once
#include <atomic>

namespace teavora::platform {

// Network reachability as the device reports it. The simulated device starts from the sandbox's
// "network.reachable" and follows the script's `net on` / `net off`; the desktop game treats the
// machine as connected unless told otherwise. Readable from any thread.
class Reachability {
  public:
    enum class Kind { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };

    explicit Reachability(bool reachable = true) { Set(reachable); }
    void Set(bool reachable) {
        kind_.store(reachable ? Kind::ViaLocalAreaNetwork : Kind::NotReachable);
    }
    Kind kind() const { return kind_.load(); }
    // The device counts as connected when it reports any reachability.
    bool IsReachable() const { return kind() != Kind::NotReachable; }

  private:
    std::atomic<Kind> kind_{Kind::NotReachable};
};

}  // namespace teavora::platform
