/*
 * Stands in for a phone by appending each request to a list in the device record. StartActivity is
 * the one request that can be refused, through missingActivities.
 */
#include "platform/services/SimulatedAndroidDevice.h"

#include <algorithm>

#include "platform/services/DeviceRecord.h"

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

bool SimulatedAndroidDevice::StartActivity(const Intent& intent) {
    // The match is on the exact action string, and it comes before the recording, so a refused
    // intent leaves no entry.
    if (std::find(missingActivities.begin(), missingActivities.end(), intent.action) !=
        missingActivities.end()) {
        return false;
    }
    record_->intents.push_back(
        {{"action", intent.action}, {"category", intent.category}, {"flags", intent.flags}});
    return true;
}

void SimulatedAndroidDevice::OpenUrl(std::string_view url) {
    record_->urls.emplace_back(url);
}

void SimulatedAndroidDevice::SetClipboard(std::string_view text) {
    record_->clipboard.emplace_back(text);
}

}  // namespace teavora::platform
