#include "Scripts/Services/Vibrator.h"

#include "platform/services/AndroidDevice.h"

teavora::platform::AndroidDevice* Vibrator::vibrator = nullptr;

void Vibrator::Vibrate(std::int64_t miliseconds) {
    // Without a vibrator service the request is dropped, as on a device that has none.
    if (vibrator) vibrator->Vibrate(static_cast<int>(miliseconds));
}
