/*
 * Answers a token handler with the sandbox's device token after a delay, one delivery for each
 * handler attached.
 */
#include "platform/services/SimulatedMessaging.h"

#include <string>

#include "platform/services/Sandbox.h"

namespace teavora::platform {

namespace {
constexpr const char* kSection = "messaging";
}

SimulatedMessaging::SimulatedMessaging(engine::Scene& scene, const Sandbox& sandbox)
    : sandbox_(sandbox), scheduler_(scene, "Messaging") {}

void SimulatedMessaging::OnTokenReceived(TokenHandler handler) {
    if (!handler) return;
    // Token and delay are read when the handler is attached, and the closure owns its token, so a
    // delivery already scheduled no longer depends on the sandbox.
    std::string token = sandbox_.Get<std::string>(kSection, "token", kDefaultToken);
    if (token.empty()) return;  // the device never registers: no event
    const double seconds = sandbox_.Get<double>(kSection, "tokenSeconds", kDefaultTokenSeconds);
    scheduler_.AfterRealtime(
        seconds, [handler = std::move(handler), token = std::move(token)] { handler(token); });
}

}  // namespace teavora::platform
