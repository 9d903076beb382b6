/*
 * Keeps one device pointer and one address in statics and opens a feedback mail URL on that
 * device, so Bind has to run before SendEmail has any effect.
 */
#include "Scripts/Services/SendMailClass.h"

#include "Scripts/Services/RateUI.h"
#include "platform/services/AndroidDevice.h"

teavora::platform::AndroidDevice* SendMailClass::device = nullptr;
std::string SendMailClass::email;

void SendMailClass::Bind(teavora::platform::AndroidDevice* boundDevice, std::string contactEmail) {
    device = boundDevice;
    email = std::move(contactEmail);
}

void SendMailClass::SendEmail() {
    if (!device) return;
    // The rating dialog's composition, with the fixed address and subject.
    device->OpenUrl(RateUI::FeedbackMailUrl(email, kSubject));
}
