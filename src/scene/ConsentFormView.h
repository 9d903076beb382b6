#pragma once
#include <array>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/services/ConsentFormPresenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

// The consent SDK's form as the scene draws it: a modal first layer ("Consent", "Do not
// consent", "Manage options") and a second layer with one switch per purpose and "Confirm
// choices". It only shows what the player does; the SDK stores the answer and hides the form.
class ConsentFormView : public teavora::engine::Behaviour,
                        public teavora::platform::ConsentFormPresenter {
  public:
    static constexpr const char* kSprSwitchOn = "switch_on";
    static constexpr const char* kSprSwitchOff = "switch_off";

    // ---- set in the scene ----
    teavora::engine::GameObject* consentForm = nullptr;  // the veil with both layers
    teavora::engine::GameObject* firstLayer = nullptr;
    teavora::engine::GameObject* consentOptions = nullptr;  // the second layer
    std::vector<teavora::ui::Image*> purposeSwitch;         // one per purpose

    // Purpose n + 1 switched on in the second layer.
    const std::array<bool, teavora::platform::ConsentChoice::kPurposeCount>& purposes() const {
        return purposes_;
    }

    void ShowConsentForm(Callbacks callbacks) override;
    void HideConsentForm() override;

    // ---- the form's buttons ----
    void OnClickConsent();
    void OnClickDoNotConsent();
    void OnClickManageOptions();
    void OnClickPurpose(int index);
    void OnClickConfirmChoices();
    // The system back key: leaves the form without an answer.
    void OnBack();

  private:
    void Answer(teavora::platform::ConsentChoice::Kind kind);
    void ShowSwitches();

    Callbacks callbacks_;
    std::array<bool, teavora::platform::ConsentChoice::kPurposeCount> purposes_{};
};
