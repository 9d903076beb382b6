#pragma once
#include <cstdint>

namespace teavora::platform {
class AndroidDevice;
}

// Reaches the device's vibrator. The scene binds the current activity's device once; on a
// phone the vibrator service is what that activity hands out for "vibrator".
class Vibrator {
  public:
    static void Bind(teavora::platform::AndroidDevice* device) { vibrator = device; }
    // A one-shot buzz of `miliseconds`. Without a vibrator, or for a duration of 0 or less
    // (which the phone refuses with an error), nothing happens; longer than the device can take
    // is cut to its longest.
    static void Vibrate(std::int64_t miliseconds);

  private:
    static teavora::platform::AndroidDevice* vibrator;
};
