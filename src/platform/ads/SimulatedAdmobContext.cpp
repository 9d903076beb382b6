/*
 * Decides how simulated Admob loads turn out and keeps the registries that the banner views and
 * full-screen ads sign up in. An ad asks LoadOutcome when the load is requested, takes its
 * response from NextResponse once loaded, and raises its events through Post. Entries in the ready
 * and follower lists hold callbacks into their ads, so an ad has to remove its entries before it
 * goes.
 */
#include "platform/ads/SimulatedAdmobContext.h"

#include <cstdio>

#include "platform/ads/SimulatedAdmob.h"
#include "platform/engine/Scene.h"

namespace teavora::ads {
namespace {
constexpr const char* kDomain = "Admob";
constexpr const char* kAdapterClassName = "SimulatedAdmobAdapter";
}  // namespace

SimulatedAdmobContext::SimulatedAdmobContext(engine::Scene& scene,
                                             const platform::Reachability& reachability,
                                             AdStage& stage, AdSandboxSettings settings)
    : scene_(&scene),
      reachability_(&reachability),
      stage_(&stage),
      settings_(std::move(settings)) {}

// The checks run in a fixed order and the first match wins: a malformed unit id requested offline
// gives kInvalidRequest, not kNetworkError.
std::optional<LoadAdError> SimulatedAdmobContext::LoadOutcome(AdFormat f,
                                                              const std::string& unitId) const {
    LoadAdError error;
    error.domain = kDomain;
    if (!SimulatedAdmob::IsWellFormedUnitId(unitId)) {
        error.code = admob_error::kInvalidRequest;
        error.message = "Invalid request: ad unit id \"" + unitId + "\" is not valid.";
    } else if (!reachability_->IsReachable()) {
        error.code = admob_error::kNetworkError;
        error.message = "Network error.";
    } else if (!format(f).fill) {
        error.code = admob_error::kNoFill;
        error.message = "No fill.";
    } else {
        return std::nullopt;
    }
    return error;
}

// Numbers are padded to at least six digits, so the first response is "sim-response-000001" and
// the second "sim-response-000002".
ResponseInfo SimulatedAdmobContext::NextResponse() {
    char id[32];
    std::snprintf(id, sizeof id, "sim-response-%06llu",
                  static_cast<unsigned long long>(nextResponse_++));
    return {id, kAdapterClassName};
}

std::chrono::system_clock::time_point SimulatedAdmobContext::NowUtc() const {
    return scene_->calendar().NowUtc();
}

void SimulatedAdmobContext::Post(engine::Lifetime::Handle owner, std::function<void()> work) const {
    scene_->mainThread().Post(std::move(owner), std::move(work));
}

void SimulatedAdmobContext::After(double seconds, engine::Lifetime::Handle owner,
                                  std::function<void()> work) const {
    scene_->RunAfterRealtime(seconds, std::move(owner), std::move(work));
}

// Ids count up from 1 and are not reused after removal, which leaves 0 free to mean "not
// registered" in the ads.
SimulatedAdmobContext::ReadyId SimulatedAdmobContext::AddReady(AdFormat f,
                                                               std::function<bool()> ready) {
    const ReadyId id = nextReady_++;
    ready_.emplace(id, std::make_pair(f, std::move(ready)));
    return id;
}

void SimulatedAdmobContext::RemoveReady(ReadyId id) {
    ready_.erase(id);
}

SimulatedAdmobContext::FollowerId SimulatedAdmobContext::AddScreenFollower(
    std::function<void()> follow) {
    const FollowerId id = nextFollower_++;
    followers_.emplace(id, std::move(follow));
    return id;
}

void SimulatedAdmobContext::RemoveScreenFollower(FollowerId id) {
    followers_.erase(id);
}

void SimulatedAdmobContext::ScreenChanged() const {
    const auto followers = followers_;  // a follower may change the list
    for (const auto& [id, follow] : followers) follow();
}

// Names come out in the order of kAllAdFormats, not of registration. The break keeps a format from
// being listed twice when several of its ads are ready.
std::vector<std::string> SimulatedAdmobContext::ReadyFormats() const {
    std::vector<std::string> out;
    for (AdFormat f : kAllAdFormats) {
        for (const auto& [id, entry] : ready_) {
            if (entry.first == f && entry.second()) {
                out.emplace_back(AdFormatName(f));
                break;
            }
        }
    }
    return out;
}

}  // namespace teavora::ads
