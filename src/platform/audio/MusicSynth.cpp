/*
 * Builds one looping music clip from score tables and a few synthesised instruments. Music()
 * renders the drum hits, then walks the bars, placing pad, arpeggio, bass and percussion in one
 * buffer; the melody goes into a second buffer so that it alone gets echoes. Tonal notes come from
 * RenderNote by way of NoteCache. Positions are counted in sixteenth-note steps, StepSample turns
 * them into samples, and sound ringing past the end wraps to the start. Buffers, cache and noise
 * belong to a single call, so calls share no changing state.
 */
#include "platform/audio/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <numbers>
#include <span>
#include <tuple>
#include <vector>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/Biquad.h"
#include "platform/audio/ClipTools.h"
#include "platform/audio/NoiseSource.h"
#include "platform/audio/Phasor.h"

namespace teavora::audio {

namespace {

// A double, so that `i / kRate` in the drum renderers is a floating-point division; with an
// integer rate, t would stay 0 for the whole first second.
constexpr double kRate = AudioLibrary::kSampleRate;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr float kMusicPeak = 0.85f;

// Counts steps from the start of the piece and converts once, so rounding to whole samples does
// not build up over the bars. Bar 1, step 4 is step 20, which at 0.125 s a step lies 2.5 s in.
std::size_t StepSample(int bar, int step) {
    return ClipTools::SamplesFor((bar * MusicSynth::kStepsPerBar + step) *
                                 MusicSynth::kSecondsPerStep);
}
// Twelve semitones double the frequency: 81 gives 880 Hz and 60 about 261.6 Hz.
double MidiHz(int midi) {
    constexpr int kA4 = 69;
    constexpr double kA4Hz = 440;
    return kA4Hz * std::pow(2.0, (midi - kA4) / 12.0);
}

// ---- instruments ----

struct Partial {
    // The ratio multiplies the note's frequency and need not be whole. After `decay` seconds the
    // level is down to 1/e, about 37%.
    double ratio, gain, decay;  // decay: time constant in seconds; 0 holds the level
};
struct Voicing {
    // Only a view: the arrays it points to must outlive the voicing, as the constants below do.
    std::span<const Partial> partials;
    double attack, release;
};

constexpr Partial kMarimba[] = {{1, 1, 0.45}, {3.98, 0.22, 0.07}, {10.1, 0.04, 0.015}};
constexpr Partial kPluck[] = {{1, 1, 0.28}, {2, 0.4, 0.14}, {3, 0.15, 0.07}};
constexpr Partial kPad[] = {{1, 1, 0}, {1.003, 0.7, 0}, {0.997, 0.7, 0}, {2, 0.12, 0}};
constexpr Partial kBass[] = {{1, 1, 0.4}, {2, 0.3, 0.15}, {3, 0.06, 0.08}};
constexpr Voicing kMarimbaVoice{kMarimba, 0.003, 0.06};
constexpr Voicing kPluckVoice{kPluck, 0.004, 0.08};
// The release outlasts the attack, so one bar's chord is still fading while the next one swells.
constexpr Voicing kPadVoice{kPad, 0.35, 0.5};
constexpr Voicing kBassVoice{kBass, 0.006, 0.05};

// One tonal note: held for `seconds`, then released over the voicing's release.
std::vector<float> RenderNote(double hz, double seconds, const Voicing& v) {
    const std::size_t held = ClipTools::SamplesFor(seconds);
    // The release is added to the held time: a pluck of two steps lasts 0.25 + 0.08 = 0.33 s.
    const std::size_t n = held + ClipTools::SamplesFor(v.release);
    std::vector<float> out(n, 0.0f);
    for (std::size_t k = 0; k < v.partials.size(); ++k) {
        const Partial& p = v.partials[k];
        Phasor osc(hz * p.ratio, kRate, static_cast<double>(k));  // spread the partials' phases
        // The decay as a factor per sample, so the loop multiplies instead of calling exp() each
        // time.
        const double fall = p.decay > 0 ? std::exp(-1.0 / (p.decay * kRate)) : 1.0;
        double level = p.gain;
        for (std::size_t i = 0; i < n; ++i) {
            out[i] += static_cast<float>(level) * osc.Next();
            level *= fall;
        }
    }
    // At least one sample, which makes the envelope 0 at i = 0. The partials start at different
    // phases, so without this a note could begin with a jump, heard as a click.
    const std::size_t attack = std::max<std::size_t>(1, ClipTools::SamplesFor(v.attack));
    for (std::size_t i = 0; i < n; ++i) {
        double env = i < attack ? static_cast<double>(i) / attack : 1.0;
        // Falls in a straight line from 1 at `held` towards 0 at `n`. With no release n equals
        // `held`, so this branch is not reached and cannot divide by zero.
        if (i >= held) env *= 1.0 - static_cast<double>(i - held) / static_cast<double>(n - held);
        out[i] *= static_cast<float>(env);
    }
    return out;
}

std::vector<float> RenderKick() {
    constexpr double kSeconds = 0.35, kLowHz = 48, kSweepHz = 95, kSweepDecay = 0.03;
    constexpr double kDecay = 0.12;
    std::vector<float> out(ClipTools::SamplesFor(kSeconds));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / kRate;
        // The pitch drops from 48 + 95 = 143 Hz towards 48 Hz. Summing the phase sample by sample
        // keeps the wave continuous while its frequency changes.
        phase += kTwoPi * (kLowHz + kSweepHz * std::exp(-t / kSweepDecay)) / kRate;
        out[i] =
            static_cast<float>(std::exp(-t / kDecay) * std::sin(phase) * std::min(1.0, t / 0.002));
    }
    return out;
}

std::vector<float> RenderSnap(NoiseSource& noise) {
    constexpr double kSeconds = 0.2, kNoiseHz = 1800, kDecay = 0.045;
    constexpr double kToneHz = 220, kToneDecay = 0.03, kToneGain = 0.4;
    // By 0.2 s the noise envelope is down to about 1%, so the cut at the end is slight.
    std::vector<float> out(ClipTools::SamplesFor(kSeconds));
    Biquad band;
    band.Tune(Biquad::Kind::BandPass, kNoiseHz, 0.9, kRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / kRate;
        out[i] = static_cast<float>(std::exp(-t / kDecay) * band.Process(noise.Next()) +
                                    kToneGain * std::exp(-t / kToneDecay) *
                                        std::sin(kTwoPi * kToneHz * t));
    }
    return out;
}

std::vector<float> RenderShaker(NoiseSource& noise) {
    constexpr double kSeconds = 0.08, kHz = 7000, kAttack = 0.005, kDecay = 0.022;
    std::vector<float> out(ClipTools::SamplesFor(kSeconds));
    Biquad high;
    high.Tune(Biquad::Kind::HighPass, kHz, 0.7, kRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / kRate;
        // A hit lasts 0.08 s and the shaker plays every 0.25 s, so hits do not overlap.
        out[i] = static_cast<float>(std::min(1.0, t / kAttack) * std::exp(-t / kDecay) *
                                    high.Process(noise.Next()));
    }
    return out;
}

// ---- the score ----

struct Chord {
    int bass;      // root, second octave
    // Lowest tone first: Music() raises tones[0] by an octave for the top of the arpeggio.
    int tones[3];  // close voicing around middle C
};
constexpr Chord kC{36, {60, 64, 67}};
constexpr Chord kG{43, {59, 62, 67}};
constexpr Chord kAm{45, {60, 64, 69}};
constexpr Chord kF{41, {60, 65, 69}};
// Two eight-bar halves; the last bar's G leads back into the first bar's C.
constexpr const Chord* kProgression[MusicSynth::kBars] = {&kC,  &kG, &kAm, &kF, &kC, &kG, &kF, &kG,
                                                          &kAm, &kF, &kC,  &kG, &kF, &kG, &kC, &kG};

struct Note {
    // In kBassLine `midi` is not a pitch but an interval, added to the chord's bass.
    int step, steps, midi;
};
// The melody: bar, step, length in steps, pitch (sixteenth-note steps).
struct MelodyNote {
    int bar, step, steps, midi;
};
// Bars and steps count from 0. Each note is placed by its own position, so gaps are rests: the
// last note of bar 9 ends at step 14 and leaves two steps free.
constexpr MelodyNote kMelody[] = {
    {0, 0, 4, 76},  {0, 4, 2, 79},   {0, 6, 2, 81},   {0, 8, 4, 79},   {0, 12, 4, 76},
    {1, 0, 2, 74},  {1, 2, 2, 76},   {1, 4, 4, 74},   {1, 8, 8, 71},   {2, 0, 4, 72},
    {2, 4, 2, 76},  {2, 6, 2, 81},   {2, 8, 4, 79},   {2, 12, 4, 76},  {3, 0, 4, 81},
    {3, 4, 2, 79},  {3, 6, 2, 77},   {3, 8, 4, 76},   {3, 12, 4, 72},  {4, 0, 2, 76},
    {4, 2, 2, 79},  {4, 4, 4, 84},   {4, 8, 2, 83},   {4, 10, 2, 81},  {4, 12, 4, 79},
    {5, 0, 4, 79},  {5, 4, 4, 74},   {5, 8, 2, 79},   {5, 10, 2, 81},  {5, 12, 4, 83},
    {6, 0, 4, 84},  {6, 4, 4, 81},   {6, 8, 4, 77},   {6, 12, 4, 81},  {7, 0, 8, 79},
    {7, 8, 4, 74},  {8, 0, 2, 81},   {8, 2, 2, 84},   {8, 4, 4, 81},   {8, 8, 2, 76},
    {8, 10, 2, 79}, {8, 12, 4, 81},  {9, 0, 4, 77},   {9, 4, 4, 81},   {9, 8, 6, 84},
    {10, 0, 2, 79}, {10, 2, 2, 76},  {10, 4, 4, 79},  {10, 8, 4, 84},  {10, 12, 4, 79},
    {11, 0, 4, 83}, {11, 4, 4, 81},  {11, 8, 8, 79},  {12, 0, 2, 81},  {12, 2, 2, 79},
    {12, 4, 4, 77}, {12, 8, 4, 81},  {12, 12, 4, 84}, {13, 0, 4, 83},  {13, 4, 4, 86},
    {13, 8, 4, 83}, {13, 12, 4, 79}, {14, 0, 8, 84},  {14, 8, 4, 79},  {14, 12, 4, 76},
    {15, 0, 4, 74}, {15, 4, 4, 79},  {15, 8, 4, 83},  {15, 12, 4, 74},
};
// Arpeggio over the chord (index 3 is the lowest tone an octave up), one per eighth note.
constexpr int kArpeggio[] = {0, 1, 2, 3, 2, 1, 2, 1};
constexpr int kOctave = 12, kFifth = 7;
// Bass line: step, length, interval above the root.
constexpr Note kBassLine[] = {{0, 3, 0},      {3, 1, 0},  {6, 2, kOctave},
                              {8, 3, kFifth}, {12, 2, 0}, {14, 2, kOctave}};
constexpr int kKickSteps[] = {0, 8};
constexpr int kOffbeatKickStep = 10;  // on every second bar, for a little bounce
constexpr int kSnapSteps[] = {4, 12};

// These gains set the balance between the parts; the overall level is settled by the normalising
// at the end of Music().
constexpr float kMelodyGain = 0.32f;
constexpr float kEchoGain = 0.35f;  // each repeat this much quieter than the last
constexpr int kEchoSteps = 3, kEchoRepeats = 3;
constexpr float kArpeggioGain = 0.14f;
constexpr float kPadGain = 0.07f;
constexpr float kBassGain = 0.42f;
constexpr float kKickGain = 0.5f, kOffbeatKickGain = 0.3f;
constexpr float kSnapGain = 0.2f;
constexpr float kShakerOnBeat = 0.06f, kShakerOffBeat = 0.1f;

// Renders each (instrument, pitch, length) once.
class NoteCache {
  public:
    // The reference stays valid while the cache lives, since std::map does not move its elements
    // when others are added.
    const std::vector<float>& Get(const Voicing& voicing, int midi, int steps) {
        // Voicings are told apart by address, so callers must pass the lasting constants above,
        // not a temporary copy.
        auto key = std::make_tuple(&voicing, midi, steps);
        auto it = notes_.find(key);
        // Looked up first because the arguments of emplace, and with them RenderNote, would run
        // even for a key already present.
        if (it == notes_.end()) {
            it = notes_
                     .emplace(key, RenderNote(MidiHz(midi), steps * MusicSynth::kSecondsPerStep,
                                              voicing))
                     .first;
        }
        return it->second;
    }

  private:
    std::map<std::tuple<const Voicing*, int, int>, std::vector<float>> notes_;
};

}  // namespace

AudioClip MusicSynth::Music() {
    constexpr std::uint32_t kSeed = 0xB0BA;
    const std::size_t n = ClipTools::SamplesFor(kSeconds);
    std::vector<float> mix(n, 0.0f), melody(n, 0.0f);
    NoteCache cache;
    NoiseSource noise(kSeed);
    const std::vector<float> kick = RenderKick();
    // Snap and shaker draw from the same noise sequence, so swapping these two lines would change
    // the sound of both.
    const std::vector<float> snap = RenderSnap(noise);
    const std::vector<float> shaker = RenderShaker(noise);

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = *kProgression[bar];
        for (int tone : chord.tones) {
            // Held for the full bar, so in the last bar the 0.5 s release falls past the end and
            // lands on the opening of the loop.
            ClipTools::AddWrapped(mix, cache.Get(kPadVoice, tone, kStepsPerBar), StepSample(bar, 0),
                                  kPadGain);
        }
        for (std::size_t e = 0; e < std::size(kArpeggio); ++e) {
            const int index = kArpeggio[e];
            // Over kC the pattern gives 60, 64, 67, 72, 67, 64, 67, 64: eight notes of two steps,
            // filling the bar.
            const int midi = index < 3 ? chord.tones[index] : chord.tones[0] + kOctave;
            ClipTools::AddWrapped(mix, cache.Get(kPluckVoice, midi, 2),
                                  StepSample(bar, static_cast<int>(e) * 2), kArpeggioGain);
        }
        for (const Note& note : kBassLine) {
            // Over kG, with bass 43, the note at step 8 is 43 + 7 = 50.
            ClipTools::AddWrapped(mix, cache.Get(kBassVoice, chord.bass + note.midi, note.steps),
                                  StepSample(bar, note.step), kBassGain);
        }
        for (int step : kKickSteps)
            ClipTools::AddWrapped(mix, kick, StepSample(bar, step), kKickGain);
        // Bars count from 0, so the extra kick falls in the second, fourth and so on, 1.25 s into
        // the bar.
        if (bar % 2 == 1) {
            ClipTools::AddWrapped(mix, kick, StepSample(bar, kOffbeatKickStep), kOffbeatKickGain);
        }
        for (int step : kSnapSteps)
            ClipTools::AddWrapped(mix, snap, StepSample(bar, step), kSnapGain);
        for (int step = 0; step < kStepsPerBar; step += 2) {
            // Beats start at steps 0, 4, 8 and 12; steps 2, 6, 10 and 14 lie between them and get
            // the louder hit.
            const bool offBeat = step % 4 == 2;
            ClipTools::AddWrapped(mix, shaker, StepSample(bar, step),
                                  offBeat ? kShakerOffBeat : kShakerOnBeat);
        }
    }
    for (const MelodyNote& note : kMelody) {
        ClipTools::AddWrapped(melody, cache.Get(kMarimbaVoice, note.midi, note.steps),
                              StepSample(note.bar, note.step), kMelodyGain);
    }
    // The melody with its echoes, wrapped round so the loop stays seamless.
    ClipTools::AddWrapped(mix, melody, 0, 1.0f);
    // The repeats come 0.375, 0.75 and 1.125 s late at gains 0.35, 0.1225 and about 0.043. They
    // read the dry melody buffer, so echoes are not echoed again.
    float echo = 1.0f;
    for (int r = 1; r <= kEchoRepeats; ++r) {
        echo *= kEchoGain;
        ClipTools::AddWrapped(mix, melody, StepSample(0, r * kEchoSteps), echo);
    }
    ClipTools::Normalise(mix, kMusicPeak);
    return AudioClip{std::string(AudioLibrary::kMusic), AudioLibrary::kSampleRate, std::move(mix)};
}

}  // namespace teavora::audio
