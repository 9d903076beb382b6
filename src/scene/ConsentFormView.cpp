#include "scene/ConsentFormView.h"

#include "platform/engine/GameObject.h"

using teavora::platform::ConsentChoice;

void ConsentFormView::ShowConsentForm(Callbacks callbacks) {
    callbacks_ = std::move(callbacks);
    // The second layer starts with every purpose off: nothing is agreed by default.
    purposes_.fill(false);
    ShowSwitches();
    consentOptions->SetActive(false);
    firstLayer->SetActive(true);
    consentForm->SetActive(true);
}

void ConsentFormView::HideConsentForm() {
    callbacks_ = {};
    consentForm->SetActive(false);
}

void ConsentFormView::Answer(ConsentChoice::Kind kind) {
    ConsentChoice choice;
    choice.kind = kind;
    choice.purposes = purposes_;
    // The SDK hides the form from inside the call; keep the callback alive until it returns.
    const auto answered = callbacks_.answered;
    if (answered) answered(choice);
}

void ConsentFormView::OnClickConsent() {
    Answer(ConsentChoice::Kind::ConsentAll);
}

void ConsentFormView::OnClickDoNotConsent() {
    Answer(ConsentChoice::Kind::DoNotConsent);
}

void ConsentFormView::OnClickManageOptions() {
    firstLayer->SetActive(false);
    consentOptions->SetActive(true);
}

void ConsentFormView::OnClickPurpose(int index) {
    if (index < 0 || index >= ConsentChoice::kPurposeCount) return;
    auto& on = purposes_[static_cast<std::size_t>(index)];
    on = !on;
    ShowSwitches();
}

void ConsentFormView::OnClickConfirmChoices() {
    Answer(ConsentChoice::Kind::ConfirmChoices);
}

void ConsentFormView::OnBack() {
    if (!consentForm->activeSelf()) return;
    if (consentOptions->activeSelf()) {
        // Back from the second layer returns to the first.
        consentOptions->SetActive(false);
        firstLayer->SetActive(true);
        return;
    }
    const auto dismissed = callbacks_.dismissed;
    if (dismissed) dismissed();
}

void ConsentFormView::ShowSwitches() {
    for (std::size_t i = 0; i < purposeSwitch.size() && i < purposes_.size(); ++i) {
        purposeSwitch[i]->sprite = purposes_[i] ? kSprSwitchOn : kSprSwitchOff;
    }
}
