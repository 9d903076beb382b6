#include "app/ScreenShake.h"

#include <algorithm>
#include <cmath>

namespace teavora::app {

void ScreenShake::Vibrate(double now, std::int64_t milliseconds) {
    const double seconds = std::clamp(static_cast<double>(milliseconds) * kSecondsPerMillisecond,
                                      kShortestSeconds, kLongestSeconds);
    start_ = now;
    end_ = std::max(end_, now + seconds);
}

engine::Vector2 ScreenShake::Offset(double now, int width) const {
    if (now < start_ || now >= end_) return {0, 0};
    constexpr double kTwoPi = 6.283185307179586;
    // The vertical swing: this share of the sideways one's reach, at this multiple of its pace.
    constexpr double kVerticalShare = 0.5, kVerticalPace = 1.3;
    // A sideways swing that dies away towards the end, with a smaller vertical one.
    const double fade = (end_ - now) / (end_ - start_);
    const double phase = (now - start_) * kSwingsPerSecond * kTwoPi;
    const double amplitude = static_cast<double>(width) * kAmplitudeShare * fade;
    return {static_cast<float>(std::round(amplitude * std::sin(phase))),
            static_cast<float>(
                std::round(amplitude * kVerticalShare * std::cos(phase * kVerticalPace)))};
}

}  // namespace teavora::app
