/*
 * Checks the synthesised sound clips, the library that holds them, its silent counterpart and the
 * WAV writer. The clip tests share one read-only library and measure its samples directly: length,
 * loudness, peak and how the ends meet. The lookup test fills a small library of its own, and the
 * WAV test writes a temporary file and reads its bytes back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/EffectSynth.h"
#include "platform/audio/MusicSynth.h"
#include "platform/audio/WavFile.h"

using namespace teavora::audio;

namespace {

// Built once: the synthesis is the slow part of this suite.
const AudioLibrary& Library() {
    // Synthesised on the first call rather than at program start, so a run that selects only the
    // WAV or lookup tests does not pay for it.
    static const AudioLibrary library = AudioLibrary::Synthesised();
    return library;
}

struct ClipCase {
    std::string_view name;
    double seconds;
    bool loops;  // must join end to start without a jump; a one-shot must end at rest
};

class SynthesisedClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SynthesisedClip, HasItsLengthIsAudibleAndNeverClips) {
    const ClipCase& c = GetParam();
    auto clip = Library().Find(c.name);
    ASSERT_TRUE(clip) << c.name;
    EXPECT_EQ(clip->sampleRate, AudioLibrary::kSampleRate);
    // The tolerance is one sample, which leaves room for rounding the length to whole samples.
    EXPECT_NEAR(clip->duration(), c.seconds, 1.0 / clip->sampleRate);

    double energy = 0;
    float peak = 0;
    for (float s : clip->samples) {
        // A NaN has to be caught here: std::max(peak, NaN) returns peak, so the peak check below
        // would not notice it.
        ASSERT_TRUE(std::isfinite(s));
        energy += static_cast<double>(s) * s;
        peak = std::max(peak, std::fabs(s));
    }
    const double rms = std::sqrt(energy / static_cast<double>(clip->samples.size()));
    constexpr double kAudibleRms = 0.02;
    EXPECT_GT(rms, kAudibleRms) << c.name;
    EXPECT_LE(peak, 1.0f) << c.name;

    constexpr float kAtRest = 0.01f, kSeamless = 0.08f;
    // A loop is judged by the step from its last sample back to its first, so it may start and end
    // away from zero. A one-shot starts from and stops into silence, so both its ends must be near
    // zero or they would click.
    if (c.loops) {
        EXPECT_LT(std::fabs(clip->samples.back() - clip->samples.front()), kSeamless) << c.name;
    } else {
        EXPECT_LT(std::fabs(clip->samples.front()), kAtRest) << c.name;
        EXPECT_LT(std::fabs(clip->samples.back()), kAtRest) << c.name;
    }
}

// The last argument names each test after its clip, so clip names must be unique and made only of
// characters GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(
    Library, SynthesisedClip,
    ::testing::Values(ClipCase{AudioLibrary::kDropWater, EffectSynth::kDropWaterSeconds, false},
                      ClipCase{AudioLibrary::kDrinkAhh, EffectSynth::kDrinkAhhSeconds, false},
                      ClipCase{AudioLibrary::kPourTea, EffectSynth::kPourTeaSeconds, true},
                      ClipCase{AudioLibrary::kSipStraw, EffectSynth::kSipStrawSeconds, true},
                      ClipCase{AudioLibrary::kButtonClick, EffectSynth::kButtonClickSeconds, false},
                      ClipCase{AudioLibrary::kPop, EffectSynth::kPopSeconds, false},
                      ClipCase{AudioLibrary::kSuccess, EffectSynth::kSuccessSeconds, false},
                      ClipCase{AudioLibrary::kShake, EffectSynth::kShakeSeconds, false},
                      ClipCase{AudioLibrary::kMusic, MusicSynth::kSeconds, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioLibrary, MusicIsALongLoopAndEffectsAreShort) {
    constexpr double kMusicMin = 20, kMusicMax = 40, kEffectMax = 2.5;
    // Every clip not named kMusic counts as an effect, so a second piece of music would fail the
    // 2.5 s limit.
    for (const auto& clip : Library().clips()) {
        if (clip->name == AudioLibrary::kMusic) {
            EXPECT_GE(clip->duration(), kMusicMin);
            EXPECT_LE(clip->duration(), kMusicMax);
        } else {
            EXPECT_LE(clip->duration(), kEffectMax) << clip->name;
        }
    }
}

TEST(AudioLibrary, SynthesisIsDeterministic) {
    // Synthesises again and compares sample by sample with the shared library, with no tolerance:
    // any state carried over from one synthesis to the next would show.
    EXPECT_EQ(EffectSynth::DrinkAhh().samples, Library().Find(AudioLibrary::kDrinkAhh)->samples);
    EXPECT_EQ(EffectSynth::PourTea().samples, Library().Find(AudioLibrary::kPourTea)->samples);
}

TEST(AudioLibrary, FindIsExactAndAddReplacesByName) {
    AudioLibrary library;
    library.Add(AudioClip{"drop_water", 8000, {0.5f}});
    library.Add(AudioClip{"drop_water", 8000, {0.1f, 0.2f}});
    EXPECT_EQ(library.clips().size(), 1u);
    EXPECT_EQ(library.Find("drop_water")->samples.size(), 2u);
    EXPECT_EQ(library.Find("DROP_WATER"), nullptr);  // case-insensitive lookup is the game's choice
    EXPECT_EQ(library.Find("missing"), nullptr);
}

TEST(WavFile, WritesSixteenBitMonoPcm) {
    const auto path = std::filesystem::temp_directory_path() / "teavora_wav_test.wav";
    std::string error;
    ASSERT_TRUE(WavFile::Write(AudioClip{"x", 22050, {0.0f, 1.0f, -1.0f, 2.0f}}, path, error))
        << error;
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removed before the checks, so a failing ASSERT does not leave the file behind.
    std::filesystem::remove(path);
    constexpr std::size_t kHeader = 44;
    ASSERT_EQ(bytes.size(), kHeader + 4 * 2);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    // Puts a little-endian sample together: 1.0 is stored as FF 7F and gives 0x7FFF, 32767. The
    // casts to unsigned char stop a byte such as FF from being sign-extended and spoiling the OR.
    auto sample = [&](std::size_t i) {
        const auto lo = static_cast<unsigned char>(bytes[kHeader + 2 * i]);
        const auto hi = static_cast<unsigned char>(bytes[kHeader + 2 * i + 1]);
        return static_cast<std::int16_t>(lo | (hi << 8));
    };
    EXPECT_EQ(sample(1), 32767);
    // The scale is the same both ways, so -1.0 gives -32767 and not -32768.
    EXPECT_EQ(sample(2), -32767);
    EXPECT_EQ(sample(3), 32767);  // out-of-range samples are limited, not wrapped

    EXPECT_FALSE(WavFile::Write(AudioClip{"x", 22050, {0.0f}}, "/nonexistent-dir/x.wav", error));
    EXPECT_NE(error.find("/nonexistent-dir/x.wav"), std::string::npos);
}

}  // namespace

namespace {

// A silent run's clips stand in for the synthesised ones: same names in the same order, same
// rates and exactly the same lengths, so every one-shot ends in the same frame; no samples.
TEST(SilentLibrary, MatchesTheSynthesisedClipsInEverythingButSound) {
    const AudioLibrary silent = AudioLibrary::Silent();
    // Fatal on a mismatch, because the loop indexes both libraries with the same i.
    ASSERT_EQ(silent.clips().size(), Library().clips().size());
    for (std::size_t i = 0; i < silent.clips().size(); ++i) {
        const AudioClip& quiet = *silent.clips()[i];
        const AudioClip& real = *Library().clips()[i];
        SCOPED_TRACE(real.name);
        EXPECT_EQ(quiet.name, real.name);
        EXPECT_EQ(quiet.sampleRate, real.sampleRate);
        EXPECT_EQ(quiet.frameCount(), real.samples.size());
        EXPECT_TRUE(quiet.samples.empty());
        // A silent clip has a frame count but no samples, so empty() must not go by the samples
        // alone.
        EXPECT_FALSE(quiet.empty());
    }
}

}  // namespace
