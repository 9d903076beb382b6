#include "Scripts/Services/SendMailClass.h"

#include "Scripts/Services/RateUI.h"
#include "platform/net/UrlEscape.h"
#include "platform/services/AndroidDevice.h"

teavora::platform::AndroidDevice* SendMailClass::device = nullptr;
std::string SendMailClass::email;

void SendMailClass::Bind(teavora::platform::AndroidDevice* boundDevice, std::string contactEmail) {
    device = boundDevice;
    email = std::move(contactEmail);
}

std::string SendMailClass::MyEscapeURL(const std::string& url) {
    std::string escaped = teavora::platform::EscapeURL(url);
    for (std::size_t i = escaped.find('+'); i != std::string::npos; i = escaped.find('+', i)) {
        escaped.replace(i, 1, "%20");
    }
    return escaped;
}

void SendMailClass::SendEmail() {
    if (!device) return;
    device->OpenUrl("mailto:" + teavora::platform::EscapeMailAddress(email) +
                    "?subject=" + MyEscapeURL(kSubject) + "&body=" + MyEscapeURL(RateUI::kBody));
}
