#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdFormat.h"
#include "platform/ads/AdStage.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/SimulatedAdmobContext.h"
#include "platform/engine/Lifetime.h"

namespace teavora::ads {

// The life of one simulated Admob full-screen ad, shared by the interstitial, rewarded and
// app-open ads: ready from loading until shown, destroyed or (app open) expired; shown once, on
// the stage; its events raised on `events` from the main-thread queue.
class SimulatedFullScreenAd {
  public:
    SimulatedFullScreenAd(FullScreenAd& events, std::shared_ptr<SimulatedAdmobContext> context,
                          AdFormat format, std::string unitId);
    ~SimulatedFullScreenAd();
    SimulatedFullScreenAd(const SimulatedFullScreenAd&) = delete;
    SimulatedFullScreenAd& operator=(const SimulatedFullScreenAd&) = delete;

    bool CanShowAd() const;
    // Presents the ad; `grantReward` (may be empty) runs, posted, when the stage grants it.
    void Show(std::function<void()> grantReward);
    void Destroy();
    const ResponseInfo& responseInfo() const { return response_; }
    const std::string& unitId() const { return unitId_; }

  private:
    bool Expired() const;
    void FailToShow(int code, std::string message);
    // Runs `raise` later, unless this ad is destroyed by then.
    void Later(std::function<void()> raise);
    void LeaveStage();

    FullScreenAd* events_;
    std::shared_ptr<SimulatedAdmobContext> context_;
    AdFormat format_;
    std::string unitId_;
    ResponseInfo response_;
    std::chrono::system_clock::time_point loadedAt_;
    bool used_ = false;
    bool destroyed_ = false;
    AdStage::Ticket ticket_ = 0;
    SimulatedAdmobContext::ReadyId readyId_ = 0;
    engine::Lifetime lifetime_;  // work it left for later goes with it
};

}  // namespace teavora::ads
