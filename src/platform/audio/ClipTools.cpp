/*
 * Works out sample counts and reshapes the caller's buffers in place, keeping no state between
 * calls.
 */
#include "platform/audio/ClipTools.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/AudioLibrary.h"

namespace teavora::audio {

std::size_t ClipTools::SamplesFor(double seconds) {
    constexpr double kRate = AudioLibrary::kSampleRate;
    // The cast cuts off the fraction, so adding 0.5 rounds: 10.6 becomes 11.1 and then 11. Seconds
    // must not be negative.
    return static_cast<std::size_t>(seconds * kRate + 0.5);
}

void ClipTools::Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0) return;
    const float scale = peak / loudest;
    for (float& s : samples) s *= scale;
}

void ClipTools::FadeEdges(std::vector<float>& samples, std::size_t fadeSamples) {
    // At most half the buffer, so the two ramps never overlap. With n = 4 the gains are 0, 0.25,
    // 0.5 and 0.75 from each end inwards.
    const std::size_t n = std::min(fadeSamples, samples.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

void ClipTools::MakeLoop(std::vector<float>& samples, std::size_t loopLength,
                         std::size_t crossfade) {
    if (samples.size() < loopLength + crossfade) samples.resize(loopLength + crossfade, 0.0f);
    for (std::size_t i = 0; i < crossfade; ++i) {
        const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(crossfade);
        const double in = std::sin(x * std::numbers::pi / 2);
        const double out = std::cos(x * std::numbers::pi / 2);
        // At i = 0 the tail has nearly full weight, so the loop's last sample runs on into what
        // was rendered right after it.
        samples[i] = static_cast<float>(samples[i] * in + samples[loopLength + i] * out);
    }
    samples.resize(loopLength);
}

void ClipTools::AddWrapped(std::vector<float>& mix, const std::vector<float>& note,
                           std::size_t offset, float gain) {
    if (mix.empty()) return;
    std::size_t at = offset % mix.size();
    for (float s : note) {
        mix[at] += s * gain;
        // With a mix of 8 samples, an offset of 6 and a note of 4, the writes go to 6, 7, 0 and 1.
        if (++at == mix.size()) at = 0;
    }
}

}  // namespace teavora::audio
