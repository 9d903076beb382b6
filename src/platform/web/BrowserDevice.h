#pragma once
#include <cstddef>
#include <string_view>

namespace teavora::platform {
struct DeviceRecord;
}

namespace teavora::web {

// Carries out in the browser what the game asked of the phone, as the device record lists it:
// vibrations through navigator.vibrate (absent on iOS: nothing happens), URLs (the store page,
// the feedback mail) opened by the browser, clipboard texts, native toasts shown by the page.
// Only http, https and mailto URLs are opened. Follow runs once per frame and acts on what was
// added since the last call.
class BrowserDevice {
  public:
    void Follow(const platform::DeviceRecord& record);

    static bool Openable(const std::string_view url);

  private:
    std::size_t vibrations_ = 0, urls_ = 0, clipboard_ = 0, toasts_ = 0;
};

}  // namespace teavora::web
