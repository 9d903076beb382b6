/*
 * Simulates the IronSource SDK: one initialisation, one banner, one interstitial and one rewarded
 * video at a time. Load calls for the banner and the interstitial pass through WhenInitialised,
 * which runs them, holds them until Init ends or fails them. The rewarded video loads itself after
 * Init, after a closed show, after a failed load and when a tracked connection returns. Shown ads
 * go to the shared AdStage, whose callbacks come back as posted events. Delayed and posted work is
 * tied to lifetime_, or to bannerLoad_ for banner loads, so it is dropped with its owner.
 */
#include "platform/ads/SimulatedIronSource.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/engine/Scene.h"

namespace teavora::ads {
namespace {

constexpr const char* kMediatedNetwork = "ironsource";
constexpr const char* kInstanceName = "Bidding";
constexpr const char* kInstanceId = "0";
constexpr const char* kCountry = "US";
constexpr const char* kPrecision = "BID";
constexpr const char* kRewardName = "Virtual Item";
constexpr int kRewardAmount = 1;

// The unsigned char parameter matters: std::toupper is undefined for negative values, which a
// plain char can hold for non-ASCII text.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// These names go into ad infos and impression data; the stage is given AdFormatName instead. The
// return after the switch covers a value outside the enum.
const char* AdUnitName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded_video";
        case AdFormat::AppOpen:
            return "app_open";
    }
    return "";
}

// Used wherever the game passes an empty placement name.
const char* DefaultPlacement(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "DefaultBanner";
        case AdFormat::Interstitial:
            return "DefaultInterstitial";
        case AdFormat::Rewarded:
            return "DefaultRewardedVideo";
        case AdFormat::AppOpen:
            return "DefaultAppOpen";
    }
    return "";
}

// The canonical value of a metadata the network knows, or nothing if `value` is not one of its.
std::optional<std::string> CanonicalMetaData(const std::string& key, const std::string& value) {
    // Matching ignores case, so "True" for the do-not-sell key is stored as "true" and "image" for
    // the cache flag as "IMAGE".
    const std::string upper = Upper(value);
    if (key == IronSource::kDoNotSellKey) {
        if (upper == "TRUE") return "true";
        if (upper == "FALSE") return "false";
        return std::nullopt;
    }
    if (key == IronSource::kFacebookCacheFlagKey) {
        if (upper == "IMAGE" || upper == "VIDEO" || upper == "ALL") return upper;
        return std::nullopt;
    }
    // Keys other than the two above pass with their value unchanged.
    return value;
}

}  // namespace

// wasReachable_ starts at the current state, so the first frame does not look like a change of
// connection. Both callbacks registered here capture this: the destructor clears the stage's one,
// and WhileAlive ties the frame hook to lifetime_.
SimulatedIronSource::SimulatedIronSource(engine::Scene& scene, const platform::Sandbox& sandbox,
                                         const platform::Reachability& reachability, AdStage& stage)
    : scene_(&scene),
      reachability_(&reachability),
      stage_(&stage),
      settings_(AdSandboxSettings::Read(sandbox, AdStage::kIronSource)),
      wasReachable_(reachability.IsReachable()) {
    stage.SetReadyFormats(AdStage::kIronSource, [this] { return ReadyFormats(); });
    scene.AddFrameStartHook(
        engine::WhileAlive(lifetime_.handle(), [this] { FollowNetworkState(); }));
}

// The stage outlives this object's callbacks, so the ready query is unset and a banner still on
// stage is taken off here.
SimulatedIronSource::~SimulatedIronSource() {
    stage_->SetReadyFormats(AdStage::kIronSource, nullptr);
    if (banner_.ticket != 0) stage_->RemoveBanner(banner_.ticket);
}

std::optional<std::string> SimulatedIronSource::metaData(const std::string& key) const {
    auto it = metaData_.find(key);
    if (it == metaData_.end()) return std::nullopt;
    return it->second;
}

// Used for events that must reach the game after the current call has returned, such as the result
// of a Show.
void SimulatedIronSource::Post(std::function<void()> work) {
    scene_->mainThread().Post(lifetime_.handle(), std::move(work));
}

void SimulatedIronSource::After(double seconds, std::function<void()> work) {
    scene_->RunAfterRealtime(seconds, lifetime_.handle(), std::move(work));
}

void SimulatedIronSource::ShouldTrackNetworkState(bool track) {
    Call(std::string("ShouldTrackNetworkState ") + (track ? "true" : "false"));
    trackNetwork_ = track;
}

void SimulatedIronSource::SetConsent(bool consent) {
    Call(std::string("SetConsent ") + (consent ? "true" : "false"));
    consent_ = consent;
}

// A banner tap marks its landing page as presented; the next resume counts as coming back from it
// and raises the dismissed event. The flag is cleared first, so a further resume without a new tap
// raises nothing.
void SimulatedIronSource::OnApplicationPause(bool paused) {
    Call(std::string("OnApplicationPause ") + (paused ? "true" : "false"));
    paused_ = paused;
    if (!paused && bannerScreenPresented_) {
        bannerScreenPresented_ = false;
        const IronSourceAdInfo info = AdInfo(AdFormat::Banner);
        Post([this, info] { bannerEvents.onAdScreenDismissed.Raise(info); });
    }
}

// appKey is null until Init was called and consent is null until SetConsent was called, which
// keeps "not set" apart from an empty key or a refusal. The handler counts take one event per
// format as a sample, not the sum over its events.
nlohmann::json SimulatedIronSource::ToJson() const {
    nlohmann::json metaData = nlohmann::json::object();
    for (const auto& [key, value] : metaData_) metaData[key] = value;
    return {{"appKey", initCalled() ? nlohmann::json(appKey_) : nlohmann::json(nullptr)},
            {"initialized", initialized()},
            {"metaData", metaData},
            {"consent", consent_ ? nlohmann::json(*consent_) : nlohmann::json(nullptr)},
            {"paused", paused_},
            {"calls", calls_},
            {"handlers",
             {{"banner", bannerEvents.onAdLoaded.handlerCount()},
              {"interstitial", interstitialEvents.onAdReady.handlerCount()},
              {"rewardedVideo", rewardedVideoEvents.onAdClosed.handlerCount()}}}};
}

// Writes a report to the log and changes no ad state; just the two on/off lines vary, with the
// flags set earlier.
void SimulatedIronSource::ValidateIntegration() {
    Call("ValidateIntegration");
    engine::Logger& log = scene_->log();
    log.Info("--------------- IronSource Integration Helper ---------------");
    log.Info("IronSource SDK - VERIFIED");
    log.Info(std::string("Client-side callbacks: ") + (clientSideCallbacks_ ? "on" : "off"));
    log.Info(std::string("Adapters debug: ") + (adaptersDebug_ ? "on" : "off"));
    log.Info("-------------------------------------------------------------");
}

std::string SimulatedIronSource::EngineVersion() const {
    return std::string("Teavora engine ") + TEAVORA_VERSION;
}

// Metadata counts only before Init; later calls are logged as a warning and dropped. A value the
// key does not accept leaves an earlier valid one in place, while an accepted value replaces it.
void SimulatedIronSource::SetMetaData(std::string key, std::string value) {
    Call("SetMetaData " + key + "=" + value);
    if (initState_ != InitState::NotCalled) {
        scene_->log().Warning("IronSource: metadata " + key + " set after init is ignored");
        return;
    }
    std::optional<std::string> canonical = CanonicalMetaData(key, value);
    if (!canonical) {
        scene_->log().Warning("IronSource: metadata " + key + " has no value " + value +
                              "; ignored");
        return;
    }
    metaData_[key] = *canonical;
}

// Init works once per object. A second call is ignored even when the first one failed, because the
// state does not return to NotCalled.
void SimulatedIronSource::Init(std::string appKey) {
    Call("Init " + appKey);
    if (initState_ != InitState::NotCalled) {
        scene_->log().Warning("IronSource: init called again; ignored");
        return;
    }
    appKey_ = std::move(appKey);
    // Set before the delay starts, so loads asked for in the meantime are held instead of failing.
    initState_ = InitState::Running;
    After(settings_.initSeconds, [this] {
        // An empty key is reported when the delay ends, not from within the Init call.
        if (appKey_.empty()) {
            initState_ = InitState::Failed;
            scene_->log().Error("IronSource: init failed: the application key is empty");
        } else {
            initState_ = InitState::Ready;
            LoadRewardedByItself();
        }
        // The state is already Ready or Failed here, so the held calls take their final branch, in
        // the order they were made. Moving the list out and clearing it first leaves the member
        // empty while they run.
        std::vector<std::function<void()>> waiting = std::move(waitingForInit_);
        waitingForInit_.clear();
        for (auto& work : waiting) work();
    });
}

// When Ready, the work runs at once inside the caller's call; a failure is posted, so the game
// does not get it before its call returns. While Running, the work waits and its own delay starts
// after Init ends: with initSeconds 2 and loadSeconds 1, an interstitial asked for half a second
// after Init is ready about 3 seconds after Init.
void SimulatedIronSource::WhenInitialised(std::function<void()> work,
                                          std::function<void(const IronSourceError&)> fail) {
    auto failLater = [this, fail] {
        Post([fail] {
            fail({ironsource_error::kInitFailed, "Init failure: the SDK was not initialised"});
        });
    };
    switch (initState_) {
        case InitState::Ready:
            work();
            return;
        case InitState::Running:
            // The state is looked at again when the list is run, since Init may have ended in
            // failure.
            waitingForInit_.push_back([this, work = std::move(work), failLater] {
                if (initState_ == InitState::Ready) {
                    work();
                } else {
                    failLater();
                }
            });
            return;
        case InitState::NotCalled:
        case InitState::Failed:
            failLater();
            return;
    }
}

// Being offline is reported ahead of a missing fill when both apply. Callers ask when a load
// starts and keep the answer until its delay is over.
std::optional<IronSourceError> SimulatedIronSource::LoadOutcome(AdFormat format) const {
    if (!reachability_->IsReachable()) {
        return IronSourceError{ironsource_error::kNoInternet, "Internet connection unavailable"};
    }
    if (!settings_.format(format).fill) {
        return IronSourceError{ironsource_error::kNoFill, "No fill"};
    }
    return std::nullopt;
}

// Reads the auction number without advancing it; Impression does that. With nextAuction_ at 4, a
// Show takes an info with "sim-auction-4", its impression carries the same id, and the next ad
// gets 5. The full-screen shows therefore take their info before they call Impression.
IronSourceAdInfo SimulatedIronSource::AdInfo(AdFormat format) {
    return {AdUnitName(format), kMediatedNetwork, kInstanceName,
            "sim-auction-" + std::to_string(nextAuction_)};
}

// Advances the auction number and adds to the lifetime revenue, so it must run once per
// impression.
IronSourceImpressionData SimulatedIronSource::Impression(AdFormat format,
                                                         const std::string& placement) {
    IronSourceImpressionData data;
    data.auctionId = "sim-auction-" + std::to_string(nextAuction_++);
    data.adUnit = AdUnitName(format);
    data.adFormat = AdUnitName(format);
    data.country = kCountry;
    data.placement = placement.empty() ? DefaultPlacement(format) : placement;
    data.adNetwork = kMediatedNetwork;
    data.instanceName = kInstanceName;
    data.instanceId = kInstanceId;
    data.revenue = settings_.format(format).revenue;
    data.precision = kPrecision;
    // The total includes this impression: revenues of 0.01 and then 0.02 report lifetime values of
    // 0.01 and 0.03. A format with no revenue set leaves the total as it was.
    if (data.revenue) lifetimeRevenue_ += *data.revenue;
    data.lifetimeRevenue = lifetimeRevenue_;
    return data;
}

// ---------------------------------------------------------------- banner

void SimulatedIronSource::LoadBanner(IronSourceBannerSize size, IronSourceBannerPosition position,
                                     std::string placement) {
    Call("LoadBanner " + size.description);
    // The values are captured because the work may run much later, once Init has ended.
    WhenInitialised(
        [this, size, position, placement = std::move(placement)] {
            bannerLoad_.Renew();  // a load still running for an earlier banner is dropped
            banner_.exists = true;
            // Clearing loaded takes the earlier banner off the stage in the update below. visible
            // is left alone, so a HideBanner made before the load still holds when it completes.
            banner_.loaded = false;
            banner_.size = size;
            banner_.position = position;
            banner_.placement = placement;
            UpdateBannerOnStage();
            std::optional<IronSourceError> error = LoadOutcome(AdFormat::Banner);
            const double seconds = settings_.format(AdFormat::Banner).loadSeconds;
            // Tied to bannerLoad_ and not sent through After, which uses lifetime_; otherwise
            // Renew could not drop a load that a newer one replaces.
            scene_->RunAfterRealtime(seconds, bannerLoad_.handle(), [this, error] {
                if (error) {
                    bannerEvents.onAdLoadFailed.Raise(*error);
                    return;
                }
                banner_.loaded = true;
                banner_.impressionRaised = false;
                // Raised before the banner is staged, so a handler that calls HideBanner or
                // DestroyBanner keeps it off the screen and no impression is counted.
                bannerEvents.onAdLoaded.Raise(AdInfo(AdFormat::Banner));
                UpdateBannerOnStage();
            });
        },
        [this](const IronSourceError& error) { bannerEvents.onAdLoadFailed.Raise(error); });
}

// May be called before a load has finished; the banner then appears as soon as it is loaded.
void SimulatedIronSource::DisplayBanner() {
    banner_.visible = true;
    UpdateBannerOnStage();
}

void SimulatedIronSource::HideBanner() {
    banner_.visible = false;
    UpdateBannerOnStage();
}

// The ticket has to be given back first, because resetting the state forgets it. The reset also
// drops the size, placement and visibility, so a later LoadBanner starts from the defaults.
void SimulatedIronSource::DestroyBanner() {
    bannerLoad_.Renew();  // a load still running for the destroyed banner is dropped
    if (banner_.ticket != 0) stage_->RemoveBanner(banner_.ticket);
    banner_ = BannerState{};
}

// Brings the stage in line with the flags; a ticket of 0 means the banner is not on stage. Calls
// that change nothing have no effect.
void SimulatedIronSource::UpdateBannerOnStage() {
    const bool show = banner_.exists && banner_.loaded && banner_.visible;
    if (show && banner_.ticket == 0) {
        const std::string placement =
            banner_.placement.empty() ? DefaultPlacement(AdFormat::Banner) : banner_.placement;
        AdStage::Banner shown{std::string(AdStage::kIronSource), placement,
                              banner_.position == IronSourceBannerPosition::Top ? "top" : "bottom",
                              banner_.size.width, banner_.size.height};
        banner_.ticket = stage_->AddBanner(std::move(shown), [this] {
            const IronSourceAdInfo info = AdInfo(AdFormat::Banner);
            // Remembered until the game resumes, when OnApplicationPause raises the matching
            // dismissed event.
            bannerScreenPresented_ = true;
            Post([this, info] { bannerEvents.onAdClicked.Raise(info); });
            Post([this, info] { bannerEvents.onAdScreenPresented.Raise(info); });
            Post([this, info] { bannerEvents.onAdLeftApplication.Raise(info); });
        });
        // Hiding and showing the same loaded ad puts it back on stage with a new ticket but does
        // not count a second impression.
        if (!banner_.impressionRaised) {
            banner_.impressionRaised = true;
            IronSourceImpressionData data = Impression(AdFormat::Banner, placement);
            Post([this, data] { onImpressionDataReady.Raise(data); });
        }
    } else if (!show && banner_.ticket != 0) {
        stage_->RemoveBanner(banner_.ticket);
        banner_.ticket = 0;
    }
}

// ---------------------------------------------------------------- interstitial

void SimulatedIronSource::LoadInterstitial() {
    Call("LoadInterstitial");
    WhenInitialised(
        [this] {
            // An ad that is waiting is announced again instead of being replaced, so the game gets
            // an answer to each such call.
            if (interstitial_.ready) {
                const IronSourceAdInfo info = AdInfo(AdFormat::Interstitial);
                Post([this, info] { interstitialEvents.onAdReady.Raise(info); });
                return;
            }
            // The load under way answers this call too: two calls during one load give a single
            // ready or failed event.
            if (interstitial_.loading) return;
            interstitial_.loading = true;
            std::optional<IronSourceError> error = LoadOutcome(AdFormat::Interstitial);
            After(settings_.format(AdFormat::Interstitial).loadSeconds, [this, error] {
                // Cleared before the events are raised, so a failure handler can call
                // LoadInterstitial again and start a new load.
                interstitial_.loading = false;
                if (error) {
                    interstitialEvents.onAdLoadFailed.Raise(*error);
                    return;
                }
                interstitial_.ready = true;
                interstitialEvents.onAdReady.Raise(AdInfo(AdFormat::Interstitial));
            });
        },
        [this](const IronSourceError& error) { interstitialEvents.onAdLoadFailed.Raise(error); });
}

// Every outcome is posted, so no event reaches the game before this call returns. The info is
// taken once at the top and captured by the controls, so the opened, clicked and closed events of
// one show carry the same auction id.
void SimulatedIronSource::ShowInterstitial(std::string placement) {
    Call("ShowInterstitial");
    const IronSourceAdInfo info = AdInfo(AdFormat::Interstitial);
    auto fail = [this, info](int code, const char* description) {
        IronSourceError error{code, description};
        Post([this, error, info] { interstitialEvents.onAdShowFailed.Raise(error, info); });
    };
    if (!interstitial_.ready) return fail(ironsource_error::kNoAdsToShow, "No ads to show");
    // The ad is spent from here on, even if the show fails or the stage is busy; the game must
    // load another.
    interstitial_.ready = false;
    if (settings_.format(AdFormat::Interstitial).showFails) {
        return fail(ironsource_error::kInternalError, "Show failed");
    }
    if (placement.empty()) placement = DefaultPlacement(AdFormat::Interstitial);
    AdStage::FullScreenControls controls;
    controls.close = [this, info] {
        Post([this, info] { interstitialEvents.onAdClosed.Raise(info); });
    };
    controls.click = [this, info] {
        Post([this, info] { interstitialEvents.onAdClicked.Raise(info); });
    };
    const AdStage::Ticket ticket =
        stage_->Present({std::string(AdStage::kIronSource),
                         std::string(AdFormatName(AdFormat::Interstitial)), placement},
                        std::move(controls));
    // No impression is made for a refused ad, so neither the auction number nor the lifetime
    // revenue moves.
    if (ticket == 0) {
        return fail(ironsource_error::kInternalError, "Another full screen ad is showing");
    }
    IronSourceImpressionData data = Impression(AdFormat::Interstitial, placement);
    Post([this, info] { interstitialEvents.onAdOpened.Raise(info); });
    Post([this, info] { interstitialEvents.onAdShowSucceeded.Raise(info); });
    Post([this, data] { onImpressionDataReady.Raise(data); });
}

// ---------------------------------------------------------------- rewarded video

void SimulatedIronSource::ReportAvailability(bool available) {
    if (rewarded_.reported == available) return;
    rewarded_.reported = available;
    if (available) {
        rewardedVideoEvents.onAdAvailable.Raise(AdInfo(AdFormat::Rewarded));
    } else {
        rewardedVideoEvents.onAdUnavailable.Raise();
    }
}

// The guard makes this harmless to call from several places: when a retry and a returning
// connection both ask, the second finds a load running or an ad available and returns.
void SimulatedIronSource::LoadRewardedByItself() {
    if (initState_ != InitState::Ready || rewarded_.loading || rewarded_.available) return;
    rewarded_.loading = true;
    std::optional<IronSourceError> error = LoadOutcome(AdFormat::Rewarded);
    After(settings_.format(AdFormat::Rewarded).loadSeconds, [this, error] {
        // Must be cleared before the retry below is due, or the guard would turn that retry away.
        rewarded_.loading = false;
        if (error) {
            rewardedVideoEvents.onAdLoadFailed.Raise(*error);
            ReportAvailability(false);
            // Keeps trying for as long as loads fail, with kRewardedRetrySeconds between a failure
            // and the next attempt.
            After(kRewardedRetrySeconds, [this] { LoadRewardedByItself(); });
            return;
        }
        // Set before the events, so a handler can show the video straight from onAdReady.
        rewarded_.available = true;
        rewardedVideoEvents.onAdReady.Raise(AdInfo(AdFormat::Rewarded));
        ReportAvailability(true);
    });
}

// Unlike the interstitial, the ad is spent only once the stage has taken it. After a configured
// show failure or a busy stage it stays available and can be shown again without a new load.
void SimulatedIronSource::ShowRewardedVideo(std::string placement) {
    Call("ShowRewardedVideo");
    const IronSourceAdInfo info = AdInfo(AdFormat::Rewarded);
    auto fail = [this, info](int code, const char* description) {
        IronSourceError error{code, description};
        Post([this, error, info] { rewardedVideoEvents.onAdShowFailed.Raise(error, info); });
    };
    if (!rewarded_.available) return fail(ironsource_error::kNoAdsToShow, "No ads to show");
    if (settings_.format(AdFormat::Rewarded).showFails) {
        return fail(ironsource_error::kInternalError, "Show failed");
    }
    if (placement.empty()) placement = DefaultPlacement(AdFormat::Rewarded);
    const IronSourcePlacement granted{placement, kRewardName, kRewardAmount};
    AdStage::FullScreenControls controls;
    // The reward is its own control, separate from closing: a video closed without the stage
    // granting it raises onAdClosed and no onAdRewarded.
    controls.grantReward = [this, granted, info] {
        Post([this, granted, info] { rewardedVideoEvents.onAdRewarded.Raise(granted, info); });
    };
    controls.close = [this, info] {
        Post([this, info] {
            rewardedVideoEvents.onAdClosed.Raise(info);
            // The next video starts loading after the closed handlers have run, without a call
            // from the game.
            LoadRewardedByItself();
        });
    };
    controls.click = [this, granted, info] {
        Post([this, granted, info] { rewardedVideoEvents.onAdClicked.Raise(granted, info); });
    };
    const AdStage::Ticket ticket =
        stage_->Present({std::string(AdStage::kIronSource),
                         std::string(AdFormatName(AdFormat::Rewarded)), placement},
                        std::move(controls));
    if (ticket == 0) {
        return fail(ironsource_error::kInternalError, "Another full screen ad is showing");
    }
    // Cleared at once, so a second call before the posted events run fails with kNoAdsToShow; the
    // game is told of the change after onAdOpened.
    rewarded_.available = false;
    IronSourceImpressionData data = Impression(AdFormat::Rewarded, placement);
    Post([this, info] { rewardedVideoEvents.onAdOpened.Raise(info); });
    Post([this] { ReportAvailability(false); });
    Post([this, data] { onImpressionDataReady.Raise(data); });
}

// ---------------------------------------------------------------- connectivity, readiness

void SimulatedIronSource::FollowNetworkState() {
    const bool reachable = reachability_->IsReachable();
    if (reachable == wasReachable_) return;
    // Stored before the tracking test, so a change that happens while tracking is off or Init is
    // not ready is not acted on later.
    wasReachable_ = reachable;
    if (!trackNetwork_ || initState_ != InitState::Ready) return;
    if (!reachable) {
        // Going offline withdraws a video that was ready; a loaded banner or interstitial is kept.
        if (rewarded_.available) {
            rewarded_.available = false;
            Post([this] { ReportAvailability(false); });
        }
    } else {
        LoadRewardedByItself();
    }
}

// A hidden banner still counts as ready, since being loaded is what is asked. The order is fixed
// as banner, interstitial, rewarded.
std::vector<std::string> SimulatedIronSource::ReadyFormats() const {
    std::vector<std::string> out;
    if (banner_.exists && banner_.loaded) out.emplace_back(AdFormatName(AdFormat::Banner));
    if (interstitial_.ready) out.emplace_back(AdFormatName(AdFormat::Interstitial));
    if (rewarded_.available) out.emplace_back(AdFormatName(AdFormat::Rewarded));
    return out;
}

}  // namespace teavora::ads
