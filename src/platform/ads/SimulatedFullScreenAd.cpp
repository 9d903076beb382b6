/*
 * Carries one loaded full-screen ad from its creation, which is the moment it counts as loaded, to
 * its single showing. Show hands the stage a set of controls, and the stage reports back through
 * them; each control posts its event with Later. ticket_ is non-zero while the stage holds the ad,
 * and both Destroy and the destructor use it to withdraw the ad.
 */
#include "platform/ads/SimulatedFullScreenAd.h"

#include "platform/ads/AppOpenAd.h"

namespace teavora::ads {
namespace {
constexpr const char* kDomain = "Admob";
}

// response_ and loadedAt_ are read through context_, so context_ must stay declared before them in
// the class. The ready check captures this and is removed in the destructor.
SimulatedFullScreenAd::SimulatedFullScreenAd(FullScreenAd& events,
                                             std::shared_ptr<SimulatedAdmobContext> context,
                                             AdFormat format, std::string unitId)
    : events_(&events),
      context_(std::move(context)),
      format_(format),
      unitId_(std::move(unitId)),
      response_(context_->NextResponse()),
      loadedAt_(context_->NowUtc()) {
    readyId_ = context_->AddReady(format_, [this] { return CanShowAd(); });
}

SimulatedFullScreenAd::~SimulatedFullScreenAd() {
    context_->RemoveReady(readyId_);
    LeaveStage();
}

// An app-open ad exactly kLifetimeHours old already counts as expired; the other formats do not
// expire.
bool SimulatedFullScreenAd::Expired() const {
    if (format_ != AdFormat::AppOpen) return false;
    return context_->NowUtc() - loadedAt_ >= std::chrono::hours(AppOpenAd::kLifetimeHours);
}

bool SimulatedFullScreenAd::CanShowAd() const {
    return !destroyed_ && !used_ && !Expired();
}

// The destroyed_ test happens when the work runs, so Destroy also silences events that are already
// queued.
void SimulatedFullScreenAd::Later(std::function<void()> raise) {
    context_->Post(lifetime_.handle(), [this, raise = std::move(raise)] {
        if (!destroyed_) raise();
    });
}

void SimulatedFullScreenAd::FailToShow(int code, std::string message) {
    AdError error{code, kDomain, std::move(message)};
    Later([this, error] { events_->onAdFullScreenContentFailed.Raise(error); });
}

void SimulatedFullScreenAd::Show(std::function<void()> grantReward) {
    if (destroyed_ || used_) {
        FailToShow(admob_error::kAdReused, "The ad has already been shown.");
        return;
    }
    // Set before the stage is asked, so an ad refused because another is showing is spent too and
    // a new one must be loaded.
    used_ = true;  // one show per ad, whatever its outcome
    if (context_->format(format_).showFails) {
        FailToShow(admob_error::kInternalError, "The ad failed to show full screen content.");
        return;
    }
    AdStage::FullScreenControls controls;
    controls.close = [this] {
        // The stage has finished with the ad, so the ticket is cleared to keep LeaveStage from
        // withdrawing it later.
        ticket_ = 0;
        Later([this] { events_->onAdFullScreenContentClosed.Raise(); });
    };
    if (grantReward) {
        controls.grantReward = [this, grantReward] { Later(grantReward); };
    }
    controls.click = [this] { Later([this] { events_->onAdClicked.Raise(); }); };
    ticket_ = context_->stage().Present(
        {std::string(AdStage::kAdmob), std::string(AdFormatName(format_)), unitId_},
        std::move(controls));
    // Ticket 0 means the stage did not take the ad; no opened, impression or paid event is posted
    // then.
    if (ticket_ == 0) {
        FailToShow(admob_error::kAdShowing, "Another full screen ad is already showing.");
        return;
    }
    const AdValue paid = context_->format(format_).paid;
    Later([this] { events_->onAdFullScreenContentOpened.Raise(); });
    Later([this] { events_->onAdImpressionRecorded.Raise(); });
    Later([this, paid] { events_->onAdPaid.Raise(paid); });
}

void SimulatedFullScreenAd::Destroy() {
    destroyed_ = true;
    LeaveStage();
}

void SimulatedFullScreenAd::LeaveStage() {
    if (ticket_ != 0) {
        context_->stage().Withdraw(ticket_);
        ticket_ = 0;
    }
}

}  // namespace teavora::ads
