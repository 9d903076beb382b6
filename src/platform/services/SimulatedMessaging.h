#pragma once
#include "platform/engine/Scene.h"
#include "platform/services/Messaging.h"
#include "platform/services/ServiceScheduler.h"

namespace teavora::platform {

class Sandbox;

// The messaging service of headless runs and the desktop game. Sandbox section "messaging":
//   "token"         the device token (default "sim-token-0001"; empty: no token ever arrives)
//   "tokenSeconds"  real seconds from attaching a handler until it hears the token (default 0.5)
class SimulatedMessaging final : public Messaging {
  public:
    static constexpr const char* kDefaultToken = "sim-token-0001";
    static constexpr double kDefaultTokenSeconds = 0.5;

    // All references must outlive the service.
    SimulatedMessaging(engine::Scene& scene, const Sandbox& sandbox);

    void OnTokenReceived(TokenHandler handler) override;

  private:
    const Sandbox& sandbox_;
    ServiceScheduler scheduler_;
};

}  // namespace teavora::platform
