#pragma once
#include <functional>
#include <string>

namespace teavora::platform {

// The messaging service's device-token event as the game sees it.
class Messaging {
  public:
    using TokenHandler = std::function<void(const std::string& token)>;

    virtual ~Messaging() = default;
    // Attaches a handler to the token-received event. The handler runs on the main thread, in a
    // later frame (never inside this call), once the device has a token; each attached handler
    // hears it. May be called from any thread.
    virtual void OnTokenReceived(TokenHandler handler) = 0;
};

}  // namespace teavora::platform
