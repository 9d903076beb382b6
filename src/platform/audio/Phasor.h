#pragma once
#include <cmath>
#include <numbers>

namespace teavora::audio {

// A sine oscillator of fixed frequency that turns a unit vector by one complex multiplication
// per sample instead of calling sin(): the music renders many long notes, and this keeps the
// whole library fast to build. Renormalised now and then so rounding cannot make it grow.
struct Phasor {
    Phasor(double frequency, double sampleRate, double phase = 0)
        : re(std::cos(phase)), im(std::sin(phase)) {
        const double w = 2 * std::numbers::pi * frequency / sampleRate;
        stepRe = std::cos(w);
        stepIm = std::sin(w);
    }

    // The current sine value, then one sample on.
    float Next() {
        const float value = static_cast<float>(im);
        const double nr = re * stepRe - im * stepIm;
        im = re * stepIm + im * stepRe;
        re = nr;
        if (++count % kRenormaliseEvery == 0) {
            const double length = std::sqrt(re * re + im * im);
            re /= length;
            im /= length;
        }
        return value;
    }

    static constexpr unsigned kRenormaliseEvery = 1024;
    double re, im, stepRe = 1, stepIm = 0;
    unsigned count = 0;
};

}  // namespace teavora::audio
