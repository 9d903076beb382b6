#include "platform/services/SimulatedAndroidDevice.h"

namespace teavora::platform {
namespace {
constexpr double kShortToastSeconds = 2.0;
constexpr double kLongToastSeconds = 3.5;
}  // namespace

void SimulatedAndroidDevice::Vibrate(int milliseconds) {
    record_->vibrations.push_back(milliseconds);
}

void SimulatedAndroidDevice::ShowNativeToast(std::string_view text, int duration) {
    record_->toasts.push_back(
        {{"text", std::string(text)},
         {"seconds", duration == kToastLong ? kLongToastSeconds : kShortToastSeconds},
         {"native", true}});
}

void SimulatedAndroidDevice::StartActivity(const Intent& intent) {
    record_->intents.push_back(
        {{"action", intent.action}, {"category", intent.category}, {"flags", intent.flags}});
}

void SimulatedAndroidDevice::OpenUrl(std::string_view url) {
    record_->urls.emplace_back(url);
}

void SimulatedAndroidDevice::SetClipboard(std::string_view text) {
    record_->clipboard.emplace_back(text);
}

}  // namespace teavora::platform
