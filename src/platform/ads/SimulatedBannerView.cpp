/*
 * Runs a banner view as a small state machine over loaded_, visible_ and destroyed_, with ticket_
 * telling whether the stage holds the banner now. The public calls change the flags and then call
 * UpdateStage, which adds or removes the banner to match. Events of a shown ad are posted through
 * Later, while load results are raised straight from the delayed load callback.
 */
#include "platform/ads/SimulatedBannerView.h"

#include <algorithm>

namespace teavora::ads {
namespace {

// An expanded collapsible banner: a medium rectangle's height, never most of the screen.
constexpr int kExpandedHeightDp = AdSize::MediumRectangle().height;
// On a screen 731 dp high the cap is 292 dp, since 292.4 is cut to a whole number.
constexpr double kMaxExpandedScreenShare = 0.4;

const char* PositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "top";
        case AdPosition::Bottom:
            return "bottom";
        case AdPosition::TopLeft:
            return "topLeft";
        case AdPosition::TopRight:
            return "topRight";
        case AdPosition::BottomLeft:
            return "bottomLeft";
        case AdPosition::BottomRight:
            return "bottomRight";
        case AdPosition::Center:
            return "center";
    }
    return "bottom";
}

}  // namespace

// The ready check captures this, so the destructor must unregister it before the view is gone.
SimulatedBannerView::SimulatedBannerView(std::shared_ptr<SimulatedAdmobContext> context,
                                         std::string unitId, AdSize size, AdPosition position)
    : context_(std::move(context)), unitId_(std::move(unitId)), size_(size), position_(position) {
    readyId_ = context_->AddReady(AdFormat::Banner, [this] { return loaded_ && !destroyed_; });
}

SimulatedBannerView::~SimulatedBannerView() {
    context_->RemoveReady(readyId_);
    if (followerId_ != 0) context_->RemoveScreenFollower(followerId_);
    if (ticket_ != 0) context_->stage().RemoveBanner(ticket_);
}

// The view registers at most once; further calls return early. The size is not touched here but at
// the next screen change, and a banner on stage is updated in place under the same ticket.
void SimulatedBannerView::FollowScreen() {
    if (followerId_ != 0) return;
    followerId_ = context_->AddScreenFollower([this] {
        size_ = AdSize::AnchoredAdaptive(context_->screenWidthDp, context_->screenHeightDp);
        if (ticket_ != 0) context_->stage().UpdateBanner(ticket_, StageBanner());
    });
}

// destroyed_ is tested when the work runs, not when it is posted, so events still queued at
// Destroy are dropped.
void SimulatedBannerView::Later(std::function<void()> raise) {
    context_->Post(lifetime_.handle(), [this, raise = std::move(raise)] {
        if (!destroyed_) raise();
    });
}

void SimulatedBannerView::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    lastRequest_ = request;
    load_.Renew();  // an earlier load still running is dropped
    loaded_ = false;
    // With loaded_ false this takes the previous ad off the stage, so the new one gets its own
    // ticket and collapse control.
    UpdateStage();
    // The outcome is fixed at the request; losing the network during loadSeconds does not make the
    // load fail.
    std::optional<LoadAdError> error = context_->LoadOutcome(AdFormat::Banner, unitId_);
    context_->After(context_->format(AdFormat::Banner).loadSeconds, load_.handle(), [this, error] {
        if (destroyed_) return;
        if (error) {
            onBannerAdLoadFailed.Raise(*error);
            return;
        }
        loaded_ = true;
        impressionRecorded_ = false;
        collapsed_ = false;
        response_ = context_->NextResponse();
        onBannerAdLoaded.Raise();
        // Staging comes after the event, so a handler that calls Hide or Destroy keeps the ad from
        // appearing and from recording an impression.
        UpdateStage();
    });
}

void SimulatedBannerView::Show() {
    if (destroyed_) return;
    visible_ = true;
    UpdateStage();
}

void SimulatedBannerView::Hide() {
    if (destroyed_) return;
    visible_ = false;
    UpdateStage();
}

// The view stays registered with the context until its destructor, but its ready check now answers
// false.
void SimulatedBannerView::Destroy() {
    destroyed_ = true;
    loaded_ = false;
    UpdateStage();
}

bool SimulatedBannerView::Collapsible() const {
    return lastRequest_.extras.contains(AdRequest::kCollapsibleExtra);
}

AdStage::Banner SimulatedBannerView::StageBanner() const {
    AdStage::Banner banner{std::string(AdStage::kAdmob), unitId_, PositionName(position_),
                           size_.width, size_.height};
    banner.expanded = expanded();
    const int cap = static_cast<int>(context_->screenHeightDp * kMaxExpandedScreenShare);
    // The view's own height is the lower bound, so expanding cannot shrink a banner that is
    // already taller than the cap.
    banner.expandedHeightDp = std::max(size_.height, std::min(kExpandedHeightDp, cap));
    return banner;
}

// The ticket is kept and just the banner's description changes, so collapsing records no second
// impression.
void SimulatedBannerView::Collapse() {
    if (destroyed_ || !expanded()) return;
    collapsed_ = true;
    if (ticket_ != 0) context_->stage().UpdateBanner(ticket_, StageBanner());
}

// Calling this when nothing changed does nothing, because the ticket already agrees with the
// flags.
void SimulatedBannerView::UpdateStage() {
    const bool show = loaded_ && visible_ && !destroyed_;
    if (show && ticket_ == 0) {
        std::function<void()> collapse;
        // An empty collapse function is passed for an ad that is not expanded.
        if (expanded()) collapse = [this] { Collapse(); };
        ticket_ = context_->stage().AddBanner(
            StageBanner(),
            [this] {
                Later([this] { onAdClicked.Raise(); });
                Later([this] { onAdFullScreenContentOpened.Raise(); });
                Later([this] { onAdFullScreenContentClosed.Raise(); });
            },
            std::move(collapse));
        // Hide followed by Show gives the same ad a new ticket, but its impression and paid events
        // are not repeated.
        if (!impressionRecorded_) {
            impressionRecorded_ = true;
            const AdValue paid = context_->format(AdFormat::Banner).paid;
            Later([this] { onAdImpressionRecorded.Raise(); });
            Later([this, paid] { onAdPaid.Raise(paid); });
        }
    } else if (!show && ticket_ != 0) {
        context_->stage().RemoveBanner(ticket_);
        ticket_ = 0;
    }
}

}  // namespace teavora::ads
