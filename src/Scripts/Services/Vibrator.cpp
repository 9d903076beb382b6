/*
 * Passes a 64-bit duration on to the bound device as an int.
 */
#include "Scripts/Services/Vibrator.h"

#include <algorithm>
#include <limits>

#include "platform/services/AndroidDevice.h"

teavora::platform::AndroidDevice* Vibrator::vibrator = nullptr;

void Vibrator::Vibrate(std::int64_t miliseconds) {
    if (!vibrator || miliseconds <= 0) return;
    constexpr std::int64_t kLongest = std::numeric_limits<int>::max();
    // Cut before the cast: 3000000000 becomes 2147483647 instead of wrapping to a negative int.
    vibrator->Vibrate(static_cast<int>(std::min(miliseconds, kLongest)));
}
