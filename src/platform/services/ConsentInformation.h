#pragma once
#include <functional>
#include <optional>
#include <string>

namespace teavora::platform {

// The consent SDK (IAB TCF v2.2) as the game calls it. It keeps the user's answer in the
// settings store under the standard IABTCF_* keys, where the ad networks and the game read it.
//
// The flow: request a consent-information update; if ads cannot be requested yet, load and show
// the consent form if it is required. CanRequestAds is false until an update has run, then true
// when consent is not required or has been obtained (the user answered the form). Reset clears
// the stored consent state. Every callback arrives on the main thread, in a later frame than the
// call that caused it.
class ConsentInformation {
  public:
    struct ConsentRequestParameters {
        // The user is under the age of consent (the SDK then asks nothing and stores nothing).
        bool tagForUnderAgeOfConsent = false;
    };
    struct FormError {
        int errorCode = 0;
        std::string message;
        std::string ToString() const { return std::to_string(errorCode) + ": " + message; }
    };
    enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };

    // Error codes the SDK reports.
    static constexpr int kInternalError = 1;
    static constexpr int kNetworkError = 2;
    static constexpr int kInvalidOperation = 3;
    static constexpr int kTimeout = 4;

    // No error means the update (or the form) went through.
    using UpdateCallback = std::function<void(const std::optional<FormError>& error)>;
    using FormDismissedCallback = std::function<void(const std::optional<FormError>& error)>;

    virtual ~ConsentInformation() = default;

    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                          UpdateCallback callback) = 0;
    // Shows the form when the last update found consent required; the callback runs once the
    // form is dismissed, at once (a frame later) when no form was needed.
    virtual void LoadAndShowConsentFormIfRequired(FormDismissedCallback callback) = 0;
    virtual bool CanRequestAds() const = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    virtual void Reset() = 0;

    static const char* StatusName(ConsentStatus status) {
        switch (status) {
            case ConsentStatus::Unknown:
                return "Unknown";
            case ConsentStatus::Required:
                return "Required";
            case ConsentStatus::NotRequired:
                return "NotRequired";
            case ConsentStatus::Obtained:
                return "Obtained";
        }
        return "Unknown";
    }
};

}  // namespace teavora::platform
