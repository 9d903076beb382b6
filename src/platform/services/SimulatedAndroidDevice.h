#pragma once
#include <string>
#include <vector>

#include "platform/services/AndroidDevice.h"

namespace teavora::platform {

struct DeviceRecord;

// The device as the headless game and the desktop game see it: every request is written to the
// device record (and nothing leaves the machine). The desktop front end may additionally act on
// some of them (clipboard, URLs) through its own window layer.
class SimulatedAndroidDevice final : public AndroidDevice {
  public:
    SimulatedAndroidDevice(DeviceRecord& record, std::string applicationIdentifier,
                           std::string productName)
        : record_(&record),
          applicationIdentifier_(std::move(applicationIdentifier)),
          productName_(std::move(productName)) {}

    void Vibrate(int milliseconds) override;
    void ShowNativeToast(std::string_view text, int duration) override;
    // Recorded under "intents" when started; an action in missingActivities starts nothing.
    bool StartActivity(const Intent& intent) override;
    void OpenUrl(std::string_view url) override;
    void SetClipboard(std::string_view text) override;
    std::string applicationIdentifier() const override { return applicationIdentifier_; }
    std::string productName() const override { return productName_; }

    // Intent actions this device has no activity for (sandbox "device.missingActivities",
    // default none), to play a phone whose settings screens are missing or locked down.
    std::vector<std::string> missingActivities;

  private:
    DeviceRecord* record_;
    std::string applicationIdentifier_;
    std::string productName_;
};

}  // namespace teavora::platform
