#pragma once
#include <memory>
#include <string>

#include "platform/engine/Scene.h"
#include "platform/services/InAppReview.h"
#include "platform/services/ServiceScheduler.h"

namespace teavora::platform {

struct DeviceRecord;
class Sandbox;

// The in-app review service of headless runs and the desktop game. Sandbox section "review":
//   "outcome"  "ok" (default), "errorRequestingFlow", "errorLaunchingFlow" or "storeNotFound"
//              (the store app is missing: the request fails); anything else counts as "ok"
//   "seconds"  real seconds each step takes (default 0.2)
// Each finished step is appended to DeviceRecord::reviews as {"step": "request"/"launch",
// "error": the error code's name}.
class SimulatedInAppReview final : public InAppReview {
  public:
    static constexpr double kDefaultSeconds = 0.2;

    // All references must outlive the service.
    SimulatedInAppReview(engine::Scene& scene, const Sandbox& sandbox, DeviceRecord& record);

    std::shared_ptr<RequestOperation> RequestReviewFlow() override;
    std::shared_ptr<LaunchOperation> LaunchReviewFlow(const ReviewInfo& info) override;

  private:
    std::string Outcome() const;
    double Seconds() const;
    void Record(const char* step, ReviewErrorCode error);

    const Sandbox& sandbox_;
    DeviceRecord& record_;
    ServiceScheduler scheduler_;
    int nextInfoId_ = 1;
};

}  // namespace teavora::platform
