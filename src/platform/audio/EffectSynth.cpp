/*
 * Renders effect clips from arithmetic alone: decaying sine blips, filtered noise and, for the
 * "ahh", a sawtooth through a bank of filters. Most methods add layers into one float buffer, so
 * layer gains count only relative to each other until Finish or FinishLoop scales the sum.
 * One-shots go through Finish, which also fades the edges. Loops are rendered
 * kLoopCrossfadeSeconds longer than they last and go through FinishLoop, which folds that tail
 * into the start. A noisy clip draws on one NoiseSource throughout, so adding or moving a draw
 * changes what follows it.
 */
#include "platform/audio/EffectSynth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <vector>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/Biquad.h"
#include "platform/audio/ClipTools.h"
#include "platform/audio/NoiseSource.h"
#include "platform/audio/Phasor.h"

namespace teavora::audio {

namespace {

constexpr double kRate = AudioLibrary::kSampleRate;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr float kEffectPeak = 0.8f;  // headroom so overlapping effects rarely reach the limit
constexpr float kLoopPeak = 0.6f;    // loops sit under the one-shots
constexpr double kEdgeFadeSeconds = 0.003;
// Extra time a looping clip must render past its end; MakeLoop fills a missing tail with zeros.
constexpr double kLoopCrossfadeSeconds = 0.25;

AudioClip Finish(std::string_view name, std::vector<float> samples, float peak) {
    ClipTools::Normalise(samples, peak);
    ClipTools::FadeEdges(samples, ClipTools::SamplesFor(kEdgeFadeSeconds));
    return AudioClip{std::string(name), AudioLibrary::kSampleRate, std::move(samples)};
}

AudioClip FinishLoop(std::string_view name, std::vector<float> samples, double loopSeconds) {
    // Scaling waits until after the cross-fade, which can raise the peak: midway both weights are
    // about 0.707, so two equal samples add up to 1.414 times one. The edges get no fade, since a
    // dip there would return at each repetition.
    ClipTools::MakeLoop(samples, ClipTools::SamplesFor(loopSeconds),
                        ClipTools::SamplesFor(kLoopCrossfadeSeconds));
    ClipTools::Normalise(samples, kLoopPeak);
    return AudioClip{std::string(name), AudioLibrary::kSampleRate, std::move(samples)};
}

// A sine blip whose pitch glides exponentially from `from` to `to` Hz over `glide` seconds and
// whose level decays with time constant `decay`; added into `out` from sample `start`. Pitch and
// level move by a constant factor per sample, and a steady pitch runs on a Phasor, so the many
// blips of the bubbles and bells stay cheap.
void AddBlip(std::vector<float>& out, std::size_t start, double from, double to, double glide,
             double decay, double gain, double attack = 0.002) {
    if (start >= out.size()) return;
    // A decay of 0.045 s gives 0.315 s, where e^-7 leaves about 0.0009 of the level. A blip that
    // would run past the buffer is cut there.
    const std::size_t length =
        std::min(ClipTools::SamplesFor(decay * 7), out.size() - start);  // to -60 dB
    const std::size_t glideSamples = std::max<std::size_t>(1, ClipTools::SamplesFor(glide));
    const std::size_t attackSamples = std::max<std::size_t>(1, ClipTools::SamplesFor(attack));
    // The factor that takes `from` to `to` in glideSamples steps, so both must be above zero. From
    // 320 to 1450 Hz the whole glide multiplies by about 4.53.
    const double ratio = std::pow(to / from, 1.0 / static_cast<double>(glideSamples));
    // Level factor for one sample: after `decay` seconds the level has fallen to 1/e, about 0.37.
    const double fall = std::exp(-1.0 / (decay * kRate));
    const bool steady = from == to;
    Phasor tone(from, kRate);
    double f = from, phase = 0, level = gain;
    for (std::size_t i = 0; i < length; ++i) {
        double value;
        if (steady) {
            value = tone.Next();
        } else {
            if (i < glideSamples) f *= ratio;
            // The phase is summed sample by sample, so a changing pitch bends the wave without a
            // jump.
            phase += kTwoPi * f / kRate;
            value = std::sin(phase);
        }
        const double rise = i < attackSamples ? static_cast<double>(i) / attackSamples : 1.0;
        out[start + i] += static_cast<float>(level * rise * value);
        level *= fall;
    }
}

// A short burst of filtered noise (clicks, splashes).
void AddNoiseBurst(std::vector<float>& out, std::size_t start, double seconds, double decay,
                   Biquad::Kind kind, double frequency, double q, double gain, NoiseSource& noise) {
    // A new filter for each burst, so no history carries over, while the shared noise source moves
    // on with each sample.
    Biquad filter;
    filter.Tune(kind, frequency, q, kRate);
    const std::size_t length = ClipTools::SamplesFor(seconds);
    for (std::size_t i = 0; i < length && start + i < out.size(); ++i) {
        const double t = i / kRate;
        out[start + i] +=
            static_cast<float>(gain * std::exp(-t / decay) * filter.Process(noise.Next()));
    }
}

double Smoothstep(double x) {
    // The clamp lets callers pass times before or after a ramp and get 0 or 1. In between, 0.25
    // gives 0.0625 x 2.5 = 0.156.
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

// One band-limited sawtooth step (polyBLEP): the voiced source of the "ahh".
double PolyBlep(double phase, double step) {
    // Corrects only the stretch within one step on either side of the wrap. `step` must lie
    // between 0 and 0.5 so that the two windows stay apart.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

AudioClip EffectSynth::DropWater() {
    constexpr double kMainFrom = 320, kMainTo = 1450, kMainGlide = 0.055, kMainDecay = 0.045;
    constexpr double kDripAt = 0.12, kDripFrom = 900, kDripTo = 2100, kDripGlide = 0.03;
    constexpr double kDripDecay = 0.025, kDripGain = 0.35;
    constexpr double kSplashSeconds = 0.02, kSplashDecay = 0.004, kSplashHz = 3500;
    constexpr double kSplashGain = 0.25;
    constexpr std::uint32_t kSeed = 0xD20B;

    std::vector<float> out(ClipTools::SamplesFor(kDropWaterSeconds), 0.0f);
    NoiseSource noise(kSeed);
    AddNoiseBurst(out, 0, kSplashSeconds, kSplashDecay, Biquad::Kind::HighPass, kSplashHz, 0.7,
                  kSplashGain, noise);
    AddBlip(out, 0, kMainFrom, kMainTo, kMainGlide, kMainDecay, 1.0);
    // By 0.12 s the main blip has decayed to e^(-0.12 / 0.045), about 0.07, so the drip stands out
    // even at gain 0.35.
    AddBlip(out, ClipTools::SamplesFor(kDripAt), kDripFrom, kDripTo, kDripGlide, kDripDecay,
            kDripGain);
    return Finish(AudioLibrary::kDropWater, std::move(out), kEffectPeak);
}

AudioClip EffectSynth::DrinkAhh() {
    // Pitch: a small lift at the start, then a contented fall.
    constexpr double kPitchStart = 235, kPitchTop = 250, kPitchEnd = 160;
    constexpr double kLiftSeconds = 0.12;
    constexpr double kVibratoHz = 5.5, kVibratoDepth = 0.012, kVibratoFrom = 0.3;
    // Level: breathy onset, voiced body, long breathy release.
    constexpr double kBreathOnly = 0.05, kAttack = 0.12, kReleaseFrom = 0.55;
    constexpr double kBreathGain = 0.35, kBreathUnderVoice = 0.08;
    // The vowel /a/ relaxing slightly towards /ʌ/ as it fades: (start, end) Hz, Q, gain.
    struct Formant {
        double from, to, q, gain;
    };
    constexpr Formant kFormants[] = {
        {800, 680, 9, 1.0}, {1180, 1080, 11, 0.55}, {2700, 2600, 20, 0.22}, {3400, 3350, 25, 0.1}};
    constexpr std::size_t kRetuneEvery = 32;  // samples between formant retunings
    constexpr double kSoftenHz = 5000;
    constexpr std::uint32_t kSeed = 0xA44;

    const std::size_t n = ClipTools::SamplesFor(kDrinkAhhSeconds);
    std::vector<float> out(n, 0.0f);
    NoiseSource noise(kSeed);
    Biquad bank[std::size(kFormants)];
    Biquad soften;
    soften.Tune(Biquad::Kind::LowPass, kSoftenHz, 0.707, kRate);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = i / kRate;
        const double progress = t / kDrinkAhhSeconds;
        // Tune computes a sine and a cosine for each filter, so it runs only every 32 samples.
        // That includes i = 0, so the bank is tuned before its first sample.
        if (i % kRetuneEvery == 0) {
            // Stays 0 until 0.55 s and reaches 1 at the clip's end, so the formants hold and then
            // glide: halfway through, the first is at 740 Hz between 800 and 680.
            const double shape = Smoothstep((t - kReleaseFrom) / (kDrinkAhhSeconds - kReleaseFrom));
            for (std::size_t k = 0; k < std::size(kFormants); ++k) {
                const double f = kFormants[k].from + (kFormants[k].to - kFormants[k].from) * shape;
                bank[k].Tune(Biquad::Kind::BandPass, f, kFormants[k].q, kRate);
            }
        }
        // The two parts meet at 250 Hz, where the exponent is 0. The fall is even in ratio, not in
        // Hz: halfway it is at 250 x sqrt(0.64) = 200 Hz.
        double f0 =
            t < kLiftSeconds
                ? kPitchStart + (kPitchTop - kPitchStart) * Smoothstep(t / kLiftSeconds)
                : kPitchTop *
                      std::pow(kPitchEnd / kPitchTop,
                               Smoothstep((t - kLiftSeconds) / (kDrinkAhhSeconds - kLiftSeconds)));
        if (t > kVibratoFrom) {
            // kVibratoFrom is both the start and the length of the fade-in: the vibrato begins at
            // 0.3 s and has its full depth by 0.6 s.
            const double depth = kVibratoDepth * Smoothstep((t - kVibratoFrom) / kVibratoFrom);
            f0 *= 1 + depth * std::sin(kTwoPi * kVibratoHz * t);
        }
        const double step = f0 / kRate;
        phase += step;
        if (phase >= 1) phase -= 1;
        // Just after the wrap the plain ramp and PolyBlep are both near -1; just before it both
        // are near 1. The difference is near 0 on both sides, which smooths the jump.
        const double saw = 2 * phase - 1 - PolyBlep(phase, step);

        const double release = Smoothstep((t - kReleaseFrom) / (kDrinkAhhSeconds - kReleaseFrom));
        const double voiced = Smoothstep((t - kBreathOnly) / kAttack) * (1 - release);
        // At t = 0 this is 0.35 + 0.08 = 0.43, and from 0.17 s only 0.08 is left. In the release
        // it swells again, until (1 - progress) brings it back towards 0.08.
        const double breath = kBreathGain * (1 - Smoothstep(t / (kBreathOnly + kAttack))) +
                              kBreathUnderVoice + kBreathGain * release * (1 - progress);
        const float source = static_cast<float>(voiced * saw + breath * noise.Next());
        double sum = 0;
        for (std::size_t k = 0; k < std::size(kFormants); ++k) {
            sum += kFormants[k].gain * bank[k].Process(source);
        }
        out[i] = soften.Process(static_cast<float>(sum));
    }
    // The breath tail fades to rest by the end.
    const std::size_t tail = ClipTools::SamplesFor(kDrinkAhhSeconds - kReleaseFrom);
    for (std::size_t i = 0; i < tail; ++i) {
        // Runs backwards from the last sample, which gets 0, to 0.55 s, where the release begins.
        out[n - 1 - i] *= static_cast<float>(Smoothstep(static_cast<double>(i) / tail));
    }
    return Finish(AudioLibrary::kDrinkAhh, std::move(out), kEffectPeak);
}

AudioClip EffectSynth::PourTea() {
    constexpr double kStreamHz = 950, kStreamQ = 1.1, kSwayHz = 0.5, kFlutterHz = 1.5;
    constexpr double kSwayDepth = 0.25, kFlutterDepth = 0.12;
    constexpr double kRumbleHz = 280, kRumbleGain = 0.6;
    constexpr double kBubblesPerSecond = 16, kBubbleFrom = 500, kBubbleTo = 1500;
    constexpr double kBubbleGainMin = 0.15, kBubbleGainMax = 0.35;
    constexpr std::size_t kRetuneEvery = 64;
    constexpr std::uint32_t kSeed = 0x9017;

    const std::size_t n = ClipTools::SamplesFor(kPourTeaSeconds + kLoopCrossfadeSeconds);
    std::vector<float> out(n, 0.0f);
    NoiseSource noise(kSeed);
    Biquad stream, rumble;
    rumble.Tune(Biquad::Kind::LowPass, kRumbleHz, 0.7, kRate);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = i / kRate;
        if (i % kRetuneEvery == 0) {
            // Sway and flutter repeat within the loop length, so the loop point hides.
            const double f = kStreamHz * (1 + kSwayDepth * std::sin(kTwoPi * kSwayHz * t) +
                                          kFlutterDepth * std::sin(kTwoPi * kFlutterHz * t));
            // The centre stays within 950 x 0.63 and 950 x 1.37, or 598.5 and 1301.5 Hz. One sway
            // spans three flutters, so the pattern repeats every 2 s; a loop length off that grid
            // could make the two ends differ.
            stream.Tune(Biquad::Kind::BandPass, f, kStreamQ, kRate);
        }
        const float white = noise.Next();
        out[i] = stream.Process(white) + static_cast<float>(kRumbleGain) * rumble.Process(white);
    }
    const auto bubbles = static_cast<int>(kBubblesPerSecond * kPourTeaSeconds);
    for (int b = 0; b < bubbles; ++b) {
        // Bubbles start inside the loop proper. One near the end lasts at most 0.025 x 7 = 0.175
        // s, which fits in the 0.25 s tail, so its ring carries over to the start.
        const auto at = static_cast<std::size_t>(noise.Range(0, kPourTeaSeconds) * kRate);
        const double from = noise.Range(kBubbleFrom, kBubbleFrom * 1.6);
        AddBlip(out, at, from, noise.Range(kBubbleTo, kBubbleTo * 1.5), 0.03,
                noise.Range(0.01, 0.025), noise.Range(kBubbleGainMin, kBubbleGainMax));
    }
    return FinishLoop(AudioLibrary::kPourTea, std::move(out), kPourTeaSeconds);
}

AudioClip EffectSynth::SipStraw() {
    constexpr double kSlurpHz = 1500, kSlurpQ = 2.5;
    constexpr double kGurgleA = 10.0, kGurgleB = 15.0;  // whole cycles per loop (1.6 s)
    constexpr double kPitchSway = 0.35;
    constexpr double kGulpEvery = 0.8, kGulpHz = 190, kGulpGain = 0.45;
    constexpr double kPearlBlips = 6, kPearlGain = 0.25;
    constexpr std::size_t kRetuneEvery = 32;
    constexpr std::uint32_t kSeed = 0x51B;

    const std::size_t n = ClipTools::SamplesFor(kSipStrawSeconds + kLoopCrossfadeSeconds);
    std::vector<float> out(n, 0.0f);
    NoiseSource noise(kSeed);
    Biquad slurp, body;
    body.Tune(Biquad::Kind::LowPass, 700, 0.7, kRate);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = i / kRate;
        // Dividing by the clip's length gives 10 and 15 whole cycles whatever that length is, so
        // the tail repeats the values at the start.
        const double a = std::sin(kTwoPi * kGurgleA * t / kSipStrawSeconds);
        const double b = std::sin(kTwoPi * kGurgleB * t / kSipStrawSeconds + 1.3);
        if (i % kRetuneEvery == 0) {
            slurp.Tune(Biquad::Kind::BandPass, kSlurpHz * (1 + kPitchSway * a * b), kSlurpQ, kRate);
        }
        // Air gets through in irregular gulps.
        const double gate = std::pow(std::max(0.0, 0.4 + 0.6 * a * (0.6 + 0.4 * b)), 2);
        const float white = noise.Next();
        out[i] = static_cast<float>(gate * (slurp.Process(white) + 0.5 * body.Process(white)));
    }
    // In a 1.6 s loop the gulps fall at 0.2 and 1.0 s and the next pass brings one at 1.8, so the
    // 0.8 s spacing holds across the join.
    for (double at = 0.2; at < kSipStrawSeconds; at += kGulpEvery) {
        AddBlip(out, ClipTools::SamplesFor(at), kGulpHz * 1.3, kGulpHz, 0.06, 0.05, kGulpGain,
                0.01);
    }
    for (int p = 0; p < kPearlBlips; ++p) {
        AddBlip(out, ClipTools::SamplesFor(noise.Range(0, kSipStrawSeconds)),
                noise.Range(700, 1000), noise.Range(1600, 2200), 0.02, 0.015, kPearlGain);
    }
    return FinishLoop(AudioLibrary::kSipStraw, std::move(out), kSipStrawSeconds);
}

AudioClip EffectSynth::ButtonClick() {
    constexpr double kFrom = 1500, kTo = 950, kGlide = 0.02, kDecay = 0.011;
    constexpr double kOvertone = 2.02, kOvertoneGain = 0.3;
    constexpr double kTickSeconds = 0.004, kTickHz = 4000, kTickGain = 0.4;
    constexpr std::uint32_t kSeed = 0xC11C;

    std::vector<float> out(ClipTools::SamplesFor(kButtonClickSeconds), 0.0f);
    NoiseSource noise(kSeed);
    AddBlip(out, 0, kFrom, kTo, kGlide, kDecay, 1.0, 0.0005);
    // The overtone glides from 3030 to 1919 Hz alongside the base and decays twice as fast, so the
    // click starts bright and ends duller.
    AddBlip(out, 0, kFrom * kOvertone, kTo * kOvertone, kGlide, kDecay / 2, kOvertoneGain, 0.0005);
    AddNoiseBurst(out, 0, kTickSeconds, kTickSeconds / 3, Biquad::Kind::HighPass, kTickHz, 0.7,
                  kTickGain, noise);
    return Finish(AudioLibrary::kButtonClick, std::move(out), 0.7f);
}

AudioClip EffectSynth::Pop() {
    constexpr double kFrom = 1100, kTo = 380, kGlide = 0.07, kDecay = 0.028;
    constexpr double kPuffSeconds = 0.01, kPuffHz = 2500, kPuffGain = 0.2;
    constexpr std::uint32_t kSeed = 0x909;

    std::vector<float> out(ClipTools::SamplesFor(kPopSeconds), 0.0f);
    NoiseSource noise(kSeed);
    AddNoiseBurst(out, 0, kPuffSeconds, kPuffSeconds / 3, Biquad::Kind::BandPass, kPuffHz, 1.0,
                  kPuffGain, noise);
    // After the 70 ms glide the level is e^-2.5, about 0.08, so the blip is mostly heard while its
    // pitch falls.
    AddBlip(out, 0, kFrom, kTo, kGlide, kDecay, 1.0, 0.001);
    return Finish(AudioLibrary::kPop, std::move(out), 0.7f);
}

AudioClip EffectSynth::Success() {
    // C5 E5 G5 C6 up, then a soft C6-E6-G6 chord that rings out.
    constexpr double kArpeggio[] = {523.25, 659.26, 783.99, 1046.50};
    constexpr double kChord[] = {1046.50, 1318.51, 1567.98};
    constexpr double kNoteGap = 0.09, kChordAt = 0.4;
    constexpr double kNoteDecay = 0.35, kChordDecay = 0.45, kChordGain = 0.45;
    // A bell: partials (ratio, level, decay relative to the note's).
    struct Partial {
        double ratio, gain, decay;
    };
    constexpr Partial kBell[] = {{1, 1, 1}, {2, 0.35, 0.6}, {3, 0.15, 0.4}, {4.2, 0.08, 0.25}};

    std::vector<float> out(ClipTools::SamplesFor(kSuccessSeconds), 0.0f);
    auto bell = [&](double at, double f, double decay, double gain) {
        for (const Partial& p : kBell) {
            // Equal `from` and `to` take the steady path in AddBlip, where the glide of 1 has no
            // effect. In an arpeggio note the 4.2 partial has a decay of 0.35 x 0.25 = 0.0875 s,
            // so the highest partial dies first.
            AddBlip(out, ClipTools::SamplesFor(at), f * p.ratio, f * p.ratio, 1, decay * p.decay,
                    gain * p.gain, 0.003);
        }
    };
    for (std::size_t i = 0; i < std::size(kArpeggio); ++i) {
        bell(kNoteGap * static_cast<double>(i), kArpeggio[i], kNoteDecay, 1.0);
    }
    for (double f : kChord) bell(kChordAt, f, kChordDecay, kChordGain);
    // The ring-out is shaped to end in silence inside the clip.
    const std::size_t tail = ClipTools::SamplesFor(0.3);
    for (std::size_t i = 0; i < tail; ++i) {
        // Needs a clip of at least 0.3 s, or the index would run below zero. The last sample gets
        // 0, so notes cut at the buffer's end leave no click.
        out[out.size() - 1 - i] *= static_cast<float>(Smoothstep(static_cast<double>(i) / tail));
    }
    return Finish(AudioLibrary::kSuccess, std::move(out), 0.75f);
}

AudioClip EffectSynth::Shake() {
    // Two strokes of the cup, each a cluster of small hits.
    constexpr double kStrokes[][2] = {{0.0, 0.22}, {0.3, 0.52}};
    constexpr int kHitsPerStroke = 14;
    constexpr double kHitHzMin = 1800, kHitHzMax = 4200, kHitDecay = 0.006;
    constexpr double kSwishHz = 2500, kSwishGain = 0.15;
    constexpr std::uint32_t kSeed = 0x5A4E;

    std::vector<float> out(ClipTools::SamplesFor(kShakeSeconds), 0.0f);
    NoiseSource noise(kSeed);
    for (const auto& stroke : kStrokes) {
        AddNoiseBurst(out, ClipTools::SamplesFor(stroke[0]), stroke[1] - stroke[0], 0.06,
                      Biquad::Kind::BandPass, kSwishHz, 0.8, kSwishGain, noise);
        for (int h = 0; h < kHitsPerStroke; ++h) {
            // Hits bunch up towards the end of the stroke, where the pieces hit the wall.
            const double x = std::sqrt(noise.Range(0, 1));
            const double at = stroke[0] + (stroke[1] - stroke[0]) * x;
            const double f = noise.Range(kHitHzMin, kHitHzMax);
            // A hit can ring for 0.006 x 1.4 x 7 = 0.0588 s, so close neighbours overlap and add
            // up in the buffer.
            AddBlip(out, ClipTools::SamplesFor(at), f, f * 0.9, kHitDecay,
                    kHitDecay * noise.Range(0.6, 1.4), noise.Range(0.3, 1.0), 0.0003);
        }
    }
    return Finish(AudioLibrary::kShake, std::move(out), 0.6f);
}

}  // namespace teavora::audio
