#pragma once
#include <memory>

#include "platform/ads/AdFormat.h"
#include "platform/ads/AdStage.h"
#include "platform/ads/Admob.h"
#include "platform/engine/Lifetime.h"
#include "platform/net/Reachability.h"

namespace teavora::platform {
class Sandbox;
}

namespace teavora::engine {
class Scene;
}

namespace teavora::ads {

class SimulatedAdmobContext;

// The Admob network as the sandbox's "ads.Admob" section describes it (see AdSandboxSettings).
//
// - Initialize completes initSeconds of real time later with the configured adapters (all not
//   ready when the device is offline).
// - A load completes loadSeconds of real time later (at the earliest in the next frame). It
//   fails with kInvalidRequest for a unit id not of the form "ca-app-pub-" + 16 digits + "/" +
//   10 digits, with kNetworkError when the device was offline at the request, with kNoFill when
//   the format's fill is false.
// - A shown full-screen ad goes on the AdStage (opened, impression, paid follow) and stays until
//   the stage closes it; showFails makes Show fail to open instead. An ad shows at most once.
// - App-open ads expire AppOpenAd::kLifetimeHours after loading by the scene's calendar.
// - Every event is raised on the main thread from the scene's queue, whether or not
//   SetRaiseAdEventsOnMainThread was asked (raisesEventsOnMainThread tells whether it was).
//
// The scene, the reachability and the stage must outlive this network and every ad it hands out.
class SimulatedAdmob final : public Admob {
  public:
    // 1080 x 1920 pixels at 2.625 pixels per dp.
    static constexpr int kDefaultScreenWidthDp = 411;
    static constexpr int kDefaultScreenHeightDp = 731;

    SimulatedAdmob(engine::Scene& scene, const platform::Sandbox& sandbox,
                   const platform::Reachability& reachability, AdStage& stage);
    ~SimulatedAdmob() override;

    // The screen's safe width and height in dp, for adaptive banner sizes.
    void SetScreenSizeDp(int widthDp, int heightDp);
    bool raisesEventsOnMainThread() const { return mainThreadEvents_; }
    bool initialized() const { return initialized_; }

    void SetRaiseAdEventsOnMainThread(bool onMainThread) override;
    void Initialize(InitializationCallback onComplete) override;
    std::unique_ptr<BannerView> CreateBannerView(std::string unitId, AdSize size,
                                                 AdPosition position) override;
    AdSize CurrentOrientationAnchoredAdaptiveBannerSize(int widthDp) const override;
    void LoadInterstitialAd(std::string unitId, const AdRequest& request,
                            LoadCallback<InterstitialAd> onLoaded) override;
    void LoadRewardedAd(std::string unitId, const AdRequest& request,
                        LoadCallback<RewardedAd> onLoaded) override;
    void LoadAppOpenAd(std::string unitId, const AdRequest& request,
                       LoadCallback<AppOpenAd> onLoaded) override;

    // Whether `unitId` has the network's unit id form.
    static bool IsWellFormedUnitId(std::string_view unitId);

  private:
    template <class Ad, class Simulated>
    void LoadFullScreen(AdFormat format, std::string unitId, LoadCallback<Ad> onLoaded);

    std::shared_ptr<SimulatedAdmobContext> context_;
    engine::Lifetime lifetime_;  // work it left for later goes with it
    bool mainThreadEvents_ = false;
    bool initialized_ = false;
};

}  // namespace teavora::ads
