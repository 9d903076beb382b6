#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace teavora::platform {

// The platform's in-app review service as the game calls it: request a review flow, then launch
// it with the information the request obtained. Either step can fail; a launch that succeeds
// may still show nothing (the store applies a quota), and the app is never told whether a
// review was left.
class InAppReview {
  public:
    enum class ReviewErrorCode {
        NoError,
        ErrorRequestingFlow,
        ErrorLaunchingFlow,
        PlayStoreNotFound
    };

    // What a successful request hands back; only good for launching the flow.
    struct ReviewInfo {
        int id = 0;  // 0: none (the request failed)
    };

    // One asynchronous step. It finishes on the main thread in a later frame (never inside the
    // call that started it); then `isDone` is true, `error` says how it ended and every
    // continuation added with Completed runs once, on the main thread. One added after the step
    // finished runs at once, inside Completed. Safe to poll from a routine.
    template <class Result>
    class Operation {
      public:
        bool isDone() const { return done_; }
        ReviewErrorCode error() const { return error_; }
        const Result& result() const { return result_; }
        void Completed(std::function<void(const Operation&)> continuation) {
            if (!continuation) return;
            if (done_) {
                continuation(*this);
            } else {
                continuations_.push_back(std::move(continuation));
            }
        }

        // For the service: ends the step and runs the continuations (main thread only).
        void Finish(ReviewErrorCode error, Result result) {
            if (done_) return;
            done_ = true;
            error_ = error;
            result_ = std::move(result);
            auto pending = std::move(continuations_);
            continuations_.clear();
            for (auto& c : pending) c(*this);
        }

      private:
        bool done_ = false;
        ReviewErrorCode error_ = ReviewErrorCode::NoError;
        Result result_{};
        std::vector<std::function<void(const Operation&)>> continuations_;
    };
    struct Launched {};
    using RequestOperation = Operation<ReviewInfo>;
    using LaunchOperation = Operation<Launched>;

    virtual ~InAppReview() = default;
    // Asks the store for a review flow. Never throws; failures end the operation with an error.
    virtual std::shared_ptr<RequestOperation> RequestReviewFlow() = 0;
    // Launches the flow the request obtained. An info from a failed request (or none) ends with
    // ErrorLaunchingFlow. Never throws.
    virtual std::shared_ptr<LaunchOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;

    static std::string ErrorName(ReviewErrorCode error) {
        switch (error) {
            case ReviewErrorCode::NoError:
                return "NoError";
            case ReviewErrorCode::ErrorRequestingFlow:
                return "ErrorRequestingFlow";
            case ReviewErrorCode::ErrorLaunchingFlow:
                return "ErrorLaunchingFlow";
            case ReviewErrorCode::PlayStoreNotFound:
                return "PlayStoreNotFound";
        }
        return "Unknown";
    }
};

}  // namespace teavora::platform
