#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdFormat.h"
#include "platform/ads/AdSandboxSettings.h"
#include "platform/ads/AdStage.h"
#include "platform/ads/AdmobTypes.h"
#include "platform/engine/Lifetime.h"
#include "platform/net/Reachability.h"

namespace teavora::engine {
class Scene;
}

namespace teavora::ads {

// What the simulated Admob network shares with the ads it hands out: the run's settings, the
// scene's clocks and queue, the stage, and which ads are ready now. Held by shared pointer, so
// an ad the game keeps works the same after the network object is gone.
class SimulatedAdmobContext {
  public:
    SimulatedAdmobContext(engine::Scene& scene, const platform::Reachability& reachability,
                          AdStage& stage, AdSandboxSettings settings);

    engine::Scene& scene() const { return *scene_; }
    AdStage& stage() const { return *stage_; }
    const AdSandboxSettings& settings() const { return settings_; }
    const AdSandboxSettings::Format& format(AdFormat f) const { return settings_.format(f); }

    bool online() const { return reachability_->IsReachable(); }

    int screenWidthDp = 0;
    int screenHeightDp = 0;

    // Why a load asked now for `format` and `unitId` will fail, or nothing if it will succeed.
    std::optional<LoadAdError> LoadOutcome(AdFormat format, const std::string& unitId) const;
    ResponseInfo NextResponse();
    std::chrono::system_clock::time_point NowUtc() const;

    // Runs `work` on the main thread in a later phase, unless `watch` has died by then.
    void Post(engine::Lifetime::Handle owner, std::function<void()> work) const;
    // The same after `seconds` of real time.
    void After(double seconds, engine::Lifetime::Handle owner, std::function<void()> work) const;

    // Ready ads register how to tell whether they can be shown now.
    using ReadyId = std::uint64_t;
    ReadyId AddReady(AdFormat format, std::function<bool()> ready);
    void RemoveReady(ReadyId id);
    std::vector<std::string> ReadyFormats() const;

    // Banner views sized for the screen's orientation (anchored adaptive, full width) follow a
    // change of the screen's size, as an app reloads such a banner when the phone turns.
    using FollowerId = std::uint64_t;
    FollowerId AddScreenFollower(std::function<void()> follow);
    void RemoveScreenFollower(FollowerId id);
    void ScreenChanged() const;

  private:
    engine::Scene* scene_;
    const platform::Reachability* reachability_;
    AdStage* stage_;
    AdSandboxSettings settings_;
    std::uint64_t nextResponse_ = 1;
    ReadyId nextReady_ = 1;
    std::map<ReadyId, std::pair<AdFormat, std::function<bool()>>> ready_;
    FollowerId nextFollower_ = 1;
    std::map<FollowerId, std::function<void()>> followers_;
};

}  // namespace teavora::ads
