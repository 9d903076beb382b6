#pragma once
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdSandboxSettings.h"
#include "platform/ads/AdStage.h"
#include "platform/ads/IronSource.h"
#include "platform/engine/Lifetime.h"
#include "platform/net/Reachability.h"

namespace teavora::platform {
class Sandbox;
}

namespace teavora::engine {
class Scene;
}

namespace teavora::ads {

// The IronSource network as the sandbox's "ads.IronSource" section describes it (see
// AdSandboxSettings; the formats used are "banner", "interstitial" and "rewarded").
//
// - Init completes initSeconds of real time later; an empty application key fails it, and every
//   request then fails with kInitFailed. Requests made while Init runs wait for it.
// - Metadata set after Init is ignored with a warning (the network reads it only at start).
//   "do_not_sell" takes true/false and "Facebook_IS_CacheFlag" IMAGE/VIDEO/ALL, both matched
//   case-insensitively and kept in canonical form; other values for them are ignored. Other keys
//   are kept as given.
// - Loads take loadSeconds of real time; offline at the request: kNoInternet; fill false:
//   kNoFill. Rewarded videos load by themselves after Init and after each show (each load raises
//   ready or load failed, then the availability change), retrying every kRewardedRetrySeconds
//   after a failure; with ShouldTrackNetworkState they turn unavailable when the device goes
//   offline and reload when it comes back.
// - A tapped banner raises clicked, screen presented and left application; the landing screen is
//   dismissed when the app comes back (OnApplicationPause(false)).
// - Every call the game makes is listed in calls(), in order, for the tests and the state dump.
// - A shown interstitial or rewarded video goes on the AdStage and stays until the stage closes
//   it; showFails makes the show fail instead. Impression data follows every successful show,
//   and every load of a banner that comes on screen.
//
// The scene, the reachability and the stage must outlive this network.
class SimulatedIronSource final : public IronSource {
  public:
    static constexpr double kRewardedRetrySeconds = 30;
    static constexpr const char* kAdvertiserId = "5e1f4a7c-0d2b-4c3e-9f81-6a7b8c9d0e1f";

    SimulatedIronSource(engine::Scene& scene, const platform::Sandbox& sandbox,
                        const platform::Reachability& reachability, AdStage& stage);
    ~SimulatedIronSource() override;

    // ---- what the game asked, for tests and the desktop overlay ----
    bool initCalled() const { return initState_ != InitState::NotCalled; }
    bool initialized() const { return initState_ == InitState::Ready; }
    const std::string& appKey() const { return appKey_; }
    // The value that took effect for `key`, if any.
    std::optional<std::string> metaData(const std::string& key) const;
    std::optional<bool> consent() const { return consent_; }
    bool paused() const { return paused_; }
    bool clientSideCallbacks() const { return clientSideCallbacks_; }
    bool adaptersDebug() const { return adaptersDebug_; }
    bool tracksNetworkState() const { return trackNetwork_; }
    const std::vector<std::string>& calls() const { return calls_; }
    // What the game set and asked, for the state dump.
    nlohmann::json ToJson() const;

    void SetClientSideCallbacks(bool enabled) override {
        Call(std::string("SetClientSideCallbacks ") + (enabled ? "true" : "false"));
        clientSideCallbacks_ = enabled;
    }
    void SetAdaptersDebug(bool enabled) override { adaptersDebug_ = enabled; }
    std::string GetAdvertiserId() const override { return kAdvertiserId; }
    void ValidateIntegration() override;
    std::string EngineVersion() const override;
    void SetMetaData(std::string key, std::string value) override;
    void Init(std::string appKey) override;
    void ShouldTrackNetworkState(bool track) override;
    void SetConsent(bool consent) override;
    void OnApplicationPause(bool paused) override;
    void LoadBanner(IronSourceBannerSize size, IronSourceBannerPosition position,
                    std::string placement) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    bool IsInterstitialReady() const override { return interstitial_.ready; }
    void LoadInterstitial() override;
    void ShowInterstitial(std::string placement) override;
    bool IsRewardedVideoAvailable() const override { return rewarded_.available; }
    void ShowRewardedVideo(std::string placement) override;

  private:
    enum class InitState { NotCalled, Running, Ready, Failed };
    struct BannerState {
        bool exists = false;
        bool loaded = false;
        bool visible = true;
        bool impressionRaised = false;
        IronSourceBannerSize size;
        IronSourceBannerPosition position = IronSourceBannerPosition::Bottom;
        std::string placement;
        AdStage::Ticket ticket = 0;
    };
    struct InterstitialState {
        bool loading = false;
        bool ready = false;
    };
    struct RewardedState {
        bool loading = false;
        bool available = false;
        std::optional<bool> reported;  // the availability last raised
    };

    // Runs `work` once Init has completed, or hands `fail` the init error (later).
    void WhenInitialised(std::function<void()> work,
                         std::function<void(const IronSourceError&)> fail);
    // Posts `work` to the main thread; it is dropped if this network is gone by then.
    void Post(std::function<void()> work);
    void After(double seconds, std::function<void()> work);
    std::optional<IronSourceError> LoadOutcome(AdFormat format) const;
    IronSourceAdInfo AdInfo(AdFormat format);
    IronSourceImpressionData Impression(AdFormat format, const std::string& placement);
    void UpdateBannerOnStage();
    void LoadRewardedByItself();
    void ReportAvailability(bool available);
    void FollowNetworkState();
    std::vector<std::string> ReadyFormats() const;
    void Call(std::string what) { calls_.push_back(std::move(what)); }

    engine::Scene* scene_;
    const platform::Reachability* reachability_;
    AdStage* stage_;
    AdSandboxSettings settings_;
    engine::Lifetime lifetime_;    // work it left for later goes with it
    engine::Lifetime bannerLoad_;  // the banner's load in flight, renewed by each new banner

    bool clientSideCallbacks_ = false;
    bool adaptersDebug_ = false;
    bool trackNetwork_ = false;
    bool paused_ = false;
    std::optional<bool> consent_;
    std::map<std::string, std::string> metaData_;
    InitState initState_ = InitState::NotCalled;
    std::string appKey_;
    std::vector<std::function<void()>> waitingForInit_;
    bool wasReachable_ = true;

    BannerState banner_;
    InterstitialState interstitial_;
    RewardedState rewarded_;
    bool bannerScreenPresented_ = false;
    std::vector<std::string> calls_;
    std::uint64_t nextAuction_ = 1;
    double lifetimeRevenue_ = 0;
};

}  // namespace teavora::ads
