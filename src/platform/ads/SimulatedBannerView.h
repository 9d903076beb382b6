#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/BannerView.h"
#include "platform/ads/SimulatedAdmobContext.h"
#include "platform/engine/Lifetime.h"

namespace teavora::ads {

// A banner view of the simulated Admob network. It is on the stage while it holds a loaded ad
// and is not hidden; the first time each loaded ad comes on screen it records an impression and
// a paid event. A tap raises clicked, then opens and closes its landing page. A view loaded with
// the "collapsible" extra opens each new ad expanded over the game (a medium rectangle's height,
// at most 40 % of the screen) with a collapse control; once collapsed that ad sits at the
// view's own size.
class SimulatedBannerView final : public BannerView {
  public:
    SimulatedBannerView(std::shared_ptr<SimulatedAdmobContext> context, std::string unitId,
                        AdSize size, AdPosition position);
    ~SimulatedBannerView() override;

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    std::optional<ResponseInfo> GetResponseInfo() const override { return response_; }
    const std::string& unitId() const override { return unitId_; }
    AdSize size() const override { return size_; }
    AdPosition position() const override { return position_; }

    bool loaded() const { return loaded_; }
    bool visible() const { return visible_; }
    bool onScreen() const { return ticket_ != 0; }
    // The loaded ad is shown expanded: collapsible and not collapsed yet.
    bool expanded() const { return Collapsible() && !collapsed_; }
    // The extras of the last request, e.g. "collapsible".
    const AdRequest& lastRequest() const { return lastRequest_; }
    // From now on the view takes the anchored adaptive size of the screen's full width whenever
    // the screen changes (its ad on screen too).
    void FollowScreen();

  private:
    void UpdateStage();
    bool Collapsible() const;
    AdStage::Banner StageBanner() const;
    void Collapse();
    void Later(std::function<void()> raise);

    std::shared_ptr<SimulatedAdmobContext> context_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    AdRequest lastRequest_;
    std::optional<ResponseInfo> response_;
    engine::Lifetime load_;  // the latest LoadAd; older completions are dropped
    bool loaded_ = false;
    bool visible_ = true;
    bool destroyed_ = false;
    bool impressionRecorded_ = false;  // for the ad loaded now
    bool collapsed_ = false;           // the ad loaded now was collapsed
    AdStage::Ticket ticket_ = 0;
    SimulatedAdmobContext::ReadyId readyId_ = 0;
    SimulatedAdmobContext::FollowerId followerId_ = 0;  // 0: keeps its size
    engine::Lifetime lifetime_;                         // work it left for later goes with it
};

}  // namespace teavora::ads
