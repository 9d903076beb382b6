/*
 * Plays out a review in two timed steps whose results come from the sandbox. A request yields a
 * ReviewInfo, and the caller passes that info to the launch, where an id of 0 carries an earlier
 * failure forward. Each call returns its operation at once and finishes it later through the
 * scheduler.
 */
#include "platform/services/SimulatedInAppReview.h"

#include "platform/services/DeviceRecord.h"
#include "platform/services/Sandbox.h"

namespace teavora::platform {

namespace {
constexpr const char* kSection = "review";
constexpr const char* kOk = "ok";
constexpr const char* kErrorRequesting = "errorRequestingFlow";
constexpr const char* kErrorLaunching = "errorLaunchingFlow";
constexpr const char* kStoreNotFound = "storeNotFound";
}  // namespace

SimulatedInAppReview::SimulatedInAppReview(engine::Scene& scene, const Sandbox& sandbox,
                                           DeviceRecord& record)
    : sandbox_(sandbox), record_(record), scheduler_(scene, "InAppReview") {}

std::string SimulatedInAppReview::Outcome() const {
    return sandbox_.Get<std::string>(kSection, "outcome", kOk);
}

double SimulatedInAppReview::Seconds() const {
    const double seconds = sandbox_.Get<double>(kSection, "seconds", kDefaultSeconds);
    // NaN also fails the comparison, so it becomes 0 like a negative delay.
    return seconds > 0 ? seconds : 0;
}

void SimulatedInAppReview::Record(const char* step, ReviewErrorCode error) {
    record_.reviews.push_back({{"step", step}, {"error", ErrorName(error)}});
}

std::shared_ptr<InAppReview::RequestOperation> SimulatedInAppReview::RequestReviewFlow() {
    auto op = std::make_shared<RequestOperation>();
    const std::string outcome = Outcome();
    ReviewErrorCode error = ReviewErrorCode::NoError;
    if (outcome == kErrorRequesting) error = ReviewErrorCode::ErrorRequestingFlow;
    if (outcome == kStoreNotFound) error = ReviewErrorCode::PlayStoreNotFound;
    // Ids start at 1 and only a successful request uses one up, which leaves 0 free to mean
    // failure.
    const ReviewInfo info{error == ReviewErrorCode::NoError ? nextInfoId_++ : 0};
    scheduler_.AfterRealtime(Seconds(), [this, op, error, info] {
        // Recorded first, so the step is already in reviews once the operation is finished.
        Record("request", error);
        op->Finish(error, info);
    });
    return op;
}

std::shared_ptr<InAppReview::LaunchOperation> SimulatedInAppReview::LaunchReviewFlow(
    const ReviewInfo& info) {
    auto op = std::make_shared<LaunchOperation>();
    ReviewErrorCode error = ReviewErrorCode::NoError;
    // The outcome is read again here: "errorLaunchingFlow" lets the request succeed and fails this
    // step.
    if (info.id == 0 || Outcome() == kErrorLaunching) error = ReviewErrorCode::ErrorLaunchingFlow;
    scheduler_.AfterRealtime(Seconds(), [this, op, error] {
        Record("launch", error);
        op->Finish(error, Launched{});
    });
    return op;
}

}  // namespace teavora::platform
