/*
 * Simulates the ad network's entry point: it checks unit ids, reports adapter states and hands out
 * banner views and full-screen ads. Settings, screen size and the delayed-call scheduler sit in
 * one shared context, which each ad created here also receives. Initialisation and full-screen
 * loads settle their result when called and only deliver it after a configured delay. Those
 * delayed calls are scheduled with this object's lifetime handle.
 */
#include "platform/ads/SimulatedAdmob.h"

#include <cctype>

#include "platform/ads/AdSandboxSettings.h"
#include "platform/ads/SimulatedAdmobContext.h"
#include "platform/ads/SimulatedAppOpenAd.h"
#include "platform/ads/SimulatedBannerView.h"
#include "platform/ads/SimulatedInterstitialAd.h"
#include "platform/ads/SimulatedRewardedAd.h"
#include "platform/engine/Scene.h"

namespace teavora::ads {
namespace {

constexpr std::string_view kUnitIdPrefix = "ca-app-pub-";
constexpr std::size_t kPublisherDigits = 16;
constexpr std::size_t kUnitDigits = 10;
constexpr double kMillisPerSecond = 1000;

// True for empty text, so callers must check the length themselves. The cast matters because
// isdigit is undefined for negative char values.
bool AllDigits(std::string_view text) {
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

SimulatedAdmob::SimulatedAdmob(engine::Scene& scene, const platform::Sandbox& sandbox,
                               const platform::Reachability& reachability, AdStage& stage)
    : context_(std::make_shared<SimulatedAdmobContext>(
          scene, reachability, stage, AdSandboxSettings::Read(sandbox, AdStage::kAdmob))) {
    context_->screenWidthDp = kDefaultScreenWidthDp;
    context_->screenHeightDp = kDefaultScreenHeightDp;
    // Captures the shared context rather than this, so the function stays valid by its own
    // reference.
    stage.SetReadyFormats(AdStage::kAdmob,
                          [context = context_] { return context->ReadyFormats(); });
}

SimulatedAdmob::~SimulatedAdmob() {
    // An empty function clears the entry, which also drops the reference to the context held by
    // the stage. The stage must therefore still exist here.
    context_->stage().SetReadyFormats(AdStage::kAdmob, nullptr);
}

bool SimulatedAdmob::IsWellFormedUnitId(std::string_view unitId) {
    // The exact length, 11 + 16 + 1 + 10 = 38, is checked first, which keeps every substr and
    // index below in bounds. An app id has the same length but fails later, on its '~' where '/'
    // is required.
    if (unitId.size() != kUnitIdPrefix.size() + kPublisherDigits + 1 + kUnitDigits) return false;
    if (unitId.substr(0, kUnitIdPrefix.size()) != kUnitIdPrefix) return false;
    const std::string_view rest = unitId.substr(kUnitIdPrefix.size());
    return AllDigits(rest.substr(0, kPublisherDigits)) && rest[kPublisherDigits] == '/' &&
           AllDigits(rest.substr(kPublisherDigits + 1));
}

void SimulatedAdmob::SetScreenSizeDp(int widthDp, int heightDp) {
    // An unchanged size stops here, so ScreenChanged runs only for a real change, and after both
    // dimensions are stored.
    if (widthDp == context_->screenWidthDp && heightDp == context_->screenHeightDp) return;
    context_->screenWidthDp = widthDp;
    context_->screenHeightDp = heightDp;
    context_->ScreenChanged();
}

void SimulatedAdmob::SetRaiseAdEventsOnMainThread(bool onMainThread) {
    mainThreadEvents_ = onMainThread;
}

void SimulatedAdmob::Initialize(InitializationCallback onComplete) {
    const AdSandboxSettings& settings = context_->settings();
    InitializationStatus status;
    // Connectivity is sampled once, now; going offline during the delay does not alter the status
    // delivered. Offline, even an adapter configured as ready is reported NotReady with "Network
    // unavailable".
    const bool online = context_->online();
    for (const auto& [name, state] : settings.adapters) {
        AdapterStatus adapter;
        const bool ready = online && state == static_cast<int>(AdapterStatus::State::Ready);
        adapter.state = ready ? AdapterStatus::State::Ready : AdapterStatus::State::NotReady;
        adapter.description = ready ? "Ready" : (online ? "Not ready" : "Network unavailable");
        adapter.latencyMillis = static_cast<int>(settings.initSeconds * kMillisPerSecond);
        status[name] = adapter;
    }
    context_->After(settings.initSeconds, lifetime_.handle(),
                    [this, status, onComplete = std::move(onComplete)] {
                        // Set before the callback, so code run from onComplete already finds the
                        // network initialised.
                        initialized_ = true;
                        if (onComplete) onComplete(status);
                    });
}

// Only the kFullWidth marker is replaced by the screen's width; the height always comes from the
// current screen.
AdSize SimulatedAdmob::CurrentOrientationAnchoredAdaptiveBannerSize(int widthDp) const {
    const int width = widthDp == AdSize::kFullWidth ? context_->screenWidthDp : widthDp;
    return AdSize::AnchoredAdaptive(width, context_->screenHeightDp);
}

std::unique_ptr<BannerView> SimulatedAdmob::CreateBannerView(std::string unitId, AdSize size,
                                                             AdPosition position) {
    // An anchored adaptive banner across the screen's whole width is sized for the orientation.
    const bool followsScreen =
        size.type == AdSize::Type::AnchoredAdaptive &&
        (size.width == AdSize::kFullWidth || size.width == context_->screenWidthDp);
    // Full width is resolved here, before the view is built. An adaptive banner gets its height
    // computed too, while other types keep the height they came with. On a screen 411 dp wide, an
    // adaptive size passed as 411 skips this step but still follows the screen; one of 320 does
    // neither.
    if (size.width == AdSize::kFullWidth) {
        size = followsScreen ? CurrentOrientationAnchoredAdaptiveBannerSize(AdSize::kFullWidth)
                             : AdSize{context_->screenWidthDp, size.height, size.type};
    }
    auto view = std::make_unique<SimulatedBannerView>(context_, std::move(unitId), size, position);
    if (followsScreen) view->FollowScreen();
    return view;
}

// Shared path of the three full-screen loads: Ad is the interface the callback receives, Simulated
// the class built for it.
template <class Ad, class Simulated>
void SimulatedAdmob::LoadFullScreen(AdFormat format, std::string unitId,
                                    LoadCallback<Ad> onLoaded) {
    // Must run before the scheduling below, which moves unitId away. It also fixes success or
    // failure at request time.
    std::optional<LoadAdError> error = context_->LoadOutcome(format, unitId);
    context_->After(
        context_->format(format).loadSeconds, lifetime_.handle(),
        [context = context_, unitId = std::move(unitId), error, onLoaded = std::move(onLoaded)] {
            if (!onLoaded) return;
            if (error) {
                onLoaded(nullptr, error);
            } else {
                // The ad is created only on delivery, and ownership passes straight to the
                // callback; without a callback no ad is built.
                onLoaded(std::make_unique<Simulated>(context, unitId), std::nullopt);
            }
        });
}

// The request's contents are ignored here and in the two loads below; only the format and unit id
// affect the outcome.
void SimulatedAdmob::LoadInterstitialAd(std::string unitId, const AdRequest&,
                                        LoadCallback<InterstitialAd> onLoaded) {
    LoadFullScreen<InterstitialAd, SimulatedInterstitialAd>(AdFormat::Interstitial,
                                                            std::move(unitId), std::move(onLoaded));
}

void SimulatedAdmob::LoadRewardedAd(std::string unitId, const AdRequest&,
                                    LoadCallback<RewardedAd> onLoaded) {
    LoadFullScreen<RewardedAd, SimulatedRewardedAd>(AdFormat::Rewarded, std::move(unitId),
                                                    std::move(onLoaded));
}

void SimulatedAdmob::LoadAppOpenAd(std::string unitId, const AdRequest&,
                                   LoadCallback<AppOpenAd> onLoaded) {
    LoadFullScreen<AppOpenAd, SimulatedAppOpenAd>(AdFormat::AppOpen, std::move(unitId),
                                                  std::move(onLoaded));
}

}  // namespace teavora::ads
