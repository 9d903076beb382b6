#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/engine/Lifetime.h"
#include "platform/engine/Scene.h"

namespace teavora::platform {

// How a simulated service hands work back to the scene: to the main thread, or after a delay of
// real time, from whichever thread it is on. Built on the main thread (the thread it remembers
// as the main one). Work still queued when the service is destroyed is skipped, and an exception
// thrown by a continuation is logged as an error instead of reaching the frame loop.
class ServiceScheduler {
  public:
    ServiceScheduler(engine::Scene& scene, std::string_view serviceName);
    ~ServiceScheduler();
    ServiceScheduler(const ServiceScheduler&) = delete;
    ServiceScheduler& operator=(const ServiceScheduler&) = delete;

    bool OnMainThread() const { return std::this_thread::get_id() == mainThread_; }
    // Runs `work` on the main thread in phase 2 of a later frame (never inside this call).
    void Post(std::function<void()> work);
    // Runs `work` on the main thread once `seconds` of the scene's real time have passed. Called
    // off the main thread, the delay starts when the main thread next runs its posted work.
    void AfterRealtime(double seconds, std::function<void()> work);
    // Runs `work` here, logging anything it throws as an error.
    void RunGuarded(const std::function<void()>& work) const;

    engine::Scene& scene() const { return scene_; }

  private:
    // `work` run through RunGuarded; queued with this service's handle, so skipped once it is gone.
    std::function<void()> Guard(std::function<void()> work) const;

    engine::Scene& scene_;
    std::string serviceName_;
    std::thread::id mainThread_;
    engine::Lifetime lifetime_;  // work still queued when the service goes is skipped
};

}  // namespace teavora::platform
