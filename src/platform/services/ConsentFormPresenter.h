#pragma once
#include <array>
#include <functional>

namespace teavora::platform {

// What the player chose on the consent form.
struct ConsentChoice {
    // The TCF purposes the form asks about (1..10).
    static constexpr int kPurposeCount = 10;

    enum class Kind {
        ConsentAll,     // "Consent"
        DoNotConsent,   // "Do not consent"
        ConfirmChoices  // the second layer's "Confirm choices" with `purposes`
    };
    Kind kind = Kind::DoNotConsent;
    // Purpose n + 1 switched on (ConfirmChoices only).
    std::array<bool, kPurposeCount> purposes{};
};

// Puts the consent SDK's form on screen. The SDK calls Show when the form is due and Hide once it
// has the answer; the presenter reports what the player did through the callbacks it was given.
class ConsentFormPresenter {
  public:
    struct Callbacks {
        std::function<void(const ConsentChoice&)> answered;
        // The player backed out of the form (the system back key) without answering.
        std::function<void()> dismissed;
    };

    virtual ~ConsentFormPresenter() = default;
    virtual void ShowConsentForm(Callbacks callbacks) = 0;
    virtual void HideConsentForm() = 0;
};

}  // namespace teavora::platform
