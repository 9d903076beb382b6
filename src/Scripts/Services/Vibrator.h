#pragma once
#include <cstdint>

namespace teavora::platform {
class AndroidDevice;
}

// Reaches the device's vibrator. The device is bound once by the scene (the activity's
// vibrator service, obtained on first use on a phone).
class Vibrator {
  public:
    static void Bind(teavora::platform::AndroidDevice* device) { vibrator = device; }
    static void Vibrate(std::int64_t miliseconds);

  private:
    static teavora::platform::AndroidDevice* vibrator;
};
