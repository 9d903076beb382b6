/*
 * Queues a service's work on the scene's main thread, wrapped by Guard so that anything it throws
 * goes through GuardedCall with the service's name. Wrapped work holds a bare `this`, so Post and
 * AfterRealtime queue it under lifetime_'s handle.
 */
#include "platform/services/ServiceScheduler.h"

#include <exception>
#include <string>

#include "platform/engine/GuardedCall.h"

namespace teavora::platform {
namespace {
constexpr const char* kHook = "Continuation";
}

ServiceScheduler::ServiceScheduler(engine::Scene& scene, std::string_view serviceName)
    : scene_(scene), serviceName_(serviceName), mainThread_(std::this_thread::get_id()) {}

ServiceScheduler::~ServiceScheduler() = default;

void ServiceScheduler::RunGuarded(const std::function<void()>& work) const {
    engine::GuardedCall(scene_.log(), kHook, serviceName_, work);
}

std::function<void()> ServiceScheduler::Guard(std::function<void()> work) const {
    return [this, work = std::move(work)] { RunGuarded(work); };
}

void ServiceScheduler::Post(std::function<void()> work) {
    scene_.mainThread().Post(lifetime_.handle(), Guard(std::move(work)));
}

void ServiceScheduler::AfterRealtime(double seconds, std::function<void()> work) {
    if (OnMainThread()) {
        scene_.RunAfterRealtime(seconds, lifetime_.handle(), Guard(std::move(work)));
        return;
    }
    // The scene's delay list belongs to the main thread: hand the scheduling over to it.
    scene_.mainThread().Post(lifetime_.handle(), [this, seconds, work = std::move(work)]() mutable {
        // The lambda is mutable so that `work` can be moved out here; in a const one std::move
        // would fall back to a copy. Guard is applied at this point, so the wrapped work is what
        // the delay list holds.
        scene_.RunAfterRealtime(seconds, lifetime_.handle(), Guard(std::move(work)));
    });
}

}  // namespace teavora::platform
