#pragma once
#include <cmath>
#include <numbers>

namespace teavora::audio {

// A second-order filter (direct form I), used by the synthesised clips to shape noise and voice.
// Coefficients after the usual audio-cookbook formulas; retuning keeps the filter's history, so a
// sweeping filter stays click-free.
struct Biquad {
    enum class Kind { LowPass, HighPass, BandPass };

    void Tune(Kind kind, double frequency, double q, double sampleRate) {
        const double w = 2 * std::numbers::pi * frequency / sampleRate;
        const double alpha = std::sin(w) / (2 * q);
        const double c = std::cos(w);
        double nb0 = 0, nb1 = 0, nb2 = 0;
        switch (kind) {
            case Kind::LowPass:
                nb0 = (1 - c) / 2;
                nb1 = 1 - c;
                nb2 = nb0;
                break;
            case Kind::HighPass:
                nb0 = (1 + c) / 2;
                nb1 = -(1 + c);
                nb2 = nb0;
                break;
            case Kind::BandPass:  // 0 dB at the centre
                nb0 = alpha;
                nb1 = 0;
                nb2 = -alpha;
                break;
        }
        const double a0 = 1 + alpha;
        b0 = nb0 / a0;
        b1 = nb1 / a0;
        b2 = nb2 / a0;
        a1 = -2 * c / a0;
        a2 = (1 - alpha) / a0;
    }

    float Process(float in) {
        const double out = b0 * in + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = in;
        y2 = y1;
        y1 = out;
        return static_cast<float>(out);
    }

    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

}  // namespace teavora::audio
