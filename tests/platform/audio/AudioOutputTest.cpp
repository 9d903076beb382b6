/*
 * Checks how voices are mixed and how the SDL output behaves with and without a device. The mixer
 * tests use tiny clips at 4 Hz, so that one clip sample is one output frame and the results can be
 * worked out by hand; one larger test plays the real clips to check the limiter. The output tests
 * choose SDL's driver through the environment before opening, then check that voices still start
 * and end on time when nothing can be heard.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/SdlAudioOutput.h"
#include "platform/audio/VoiceMixer.h"
#include "support/WarningLog.h"

using namespace teavora;
using namespace teavora::audio;

namespace {

std::shared_ptr<const AudioClip> Clip(std::vector<float> samples, int rate = 4) {
    return std::make_shared<const AudioClip>(AudioClip{"c", rate, std::move(samples)});
}

// Mixes interleaved stereo and returns the left channel. Each call moves the voices on by
// `frames`, so calls in a row hear consecutive stretches of the same voices.
std::vector<float> Mix(VoiceMixer& mixer, std::size_t frames, int rate = 4) {
    std::vector<float> out(frames * 2);
    mixer.Mix(out.data(), frames, 2, rate);
    std::vector<float> left;
    for (std::size_t f = 0; f < frames; ++f) {
        EXPECT_EQ(out[2 * f], out[2 * f + 1]);  // the mono mix on both channels
        left.push_back(out[2 * f]);
    }
    return left;
}

TEST(VoiceMixer, OverlappingVoicesAddAndEndedOnesDropOut) {
    VoiceMixer mixer;
    mixer.Start(Clip({0.1f, 0.1f}), 1, false, AudioBus::Effects);
    mixer.Start(Clip({0.2f, 0.2f, 0.2f}), 0.5f, false, AudioBus::Effects);
    // Frames 0 and 1 hold both voices, 0.1 + 0.2 * 0.5 = 0.2. In frame 2 only the second is left,
    // giving 0.1, and in frame 3 both have ended.
    const std::vector<float> out = Mix(mixer, 4);
    EXPECT_FLOAT_EQ(out[0], 0.2f);
    EXPECT_FLOAT_EQ(out[1], 0.2f);
    EXPECT_FLOAT_EQ(out[2], 0.1f);
    EXPECT_FLOAT_EQ(out[3], 0.0f);
    EXPECT_EQ(mixer.activeCount(), 0u);
}

TEST(VoiceMixer, LoopsWrapPausedVoicesHoldAndBusGainScalesMusic) {
    VoiceMixer mixer;
    const VoiceId loop = mixer.Start(Clip({0.1f, 0.3f}), 1, true, AudioBus::Music);
    mixer.SetBusGain(AudioBus::Music, 0.5f);
    // The bus gain also reaches a voice that is already playing: 0.1 and 0.3 come out halved. Five
    // frames of a two-sample loop stop before the second sample, which is why the voice resumes
    // with 0.15 after the pause.
    EXPECT_EQ(Mix(mixer, 5), (std::vector<float>{0.05f, 0.15f, 0.05f, 0.15f, 0.05f}));
    mixer.SetPaused(loop, true);
    EXPECT_EQ(Mix(mixer, 2), (std::vector<float>{0, 0}));
    mixer.SetPaused(loop, false);
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.15f);  // picks up where it paused
    mixer.Skip(100.0);                         // a loop never ends by itself
    EXPECT_EQ(mixer.activeCount(), 1u);
    mixer.Stop(loop);
    EXPECT_EQ(mixer.activeCount(), 0u);
}

TEST(VoiceMixer, ResamplesLimitsAndRefusesEmptyClips) {
    VoiceMixer mixer;
    // A 2 Hz clip on a 4 Hz output: each sample lasts two frames, halfway interpolated.
    mixer.Start(Clip({0.0f, 0.4f}, 2), 1, false, AudioBus::Effects);
    // Each output frame moves 2/4 = 0.5 of a clip sample, so the positions are 0, 0.5, 1 and 1.5.
    // The second is halfway between 0.0 and 0.4; the last has no next sample to blend with and
    // holds 0.4.
    EXPECT_EQ(Mix(mixer, 4), (std::vector<float>{0.0f, 0.2f, 0.4f, 0.4f}));
    mixer.Start(Clip({0.9f}), 1, false, AudioBus::Effects);
    mixer.Start(Clip({0.9f}), 1, false, AudioBus::Effects);
    // The two voices add up to 1.8, which the limiter brings down to its ceiling.
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], VoiceMixer::kCeiling);
    // A clip with no frames starts no voice, and the id 0 says so.
    EXPECT_EQ(mixer.Start(Clip({}), 1, false, AudioBus::Effects), 0u);
    EXPECT_EQ(mixer.activeCount(), 0u);
}

// The loudest moment of the game: a saved recipe's fifteen toppings dropping into the tea (two
// kinds starting 0.075 s apart, a piece every 0.1 s, each "drop_water" at full volume) while the
// base pours and the music plays. The voices add up to far more than full scale; the mix stays
// under the limiter's ceiling and still sounds loud.
TEST(VoiceMixer, ASavedRecipesToppingsDroppingOverTheMusicNeverClip) {
    const AudioLibrary library = AudioLibrary::Synthesised();
    const auto drop = library.Find(AudioLibrary::kDropWater);
    const auto music = library.Find(AudioLibrary::kMusic);
    const auto pour = library.Find(AudioLibrary::kPourTea);
    ASSERT_TRUE(drop && music && pour);
    constexpr int kRate = AudioLibrary::kSampleRate;
    constexpr std::size_t kBlock = 256;
    constexpr double kSeconds = 1.5;
    std::vector<std::size_t> drops;  // start frames
    // Five pieces start from 0 s to 0.4 s and ten from 0.075 s to 0.975 s, so the last one starts
    // within the 1.5 s that are mixed.
    for (int k = 0; k < 5; ++k) drops.push_back(std::size_t(kRate * 0.1 * k));
    for (int k = 0; k < 10; ++k) drops.push_back(std::size_t(kRate * (0.075 + 0.1 * k)));

    VoiceMixer mixer;
    mixer.Start(music, 1, true, AudioBus::Music);
    mixer.Start(pour, 1, true, AudioBus::Effects);
    const auto total = std::size_t(kRate * kSeconds);
    // `raw` is the plain sum with no limiter. It proves that the case really goes beyond full
    // scale; without that, a quiet mix would pass for no reason.
    std::vector<float> raw(total, 0.0f), mixed;
    for (std::size_t f = 0; f < total; ++f) {
        raw[f] +=
            music->samples[f % music->samples.size()] + pour->samples[f % pour->samples.size()];
        for (std::size_t start : drops) {
            // The test f >= start has to come first: both are unsigned, so f - start would wrap
            // round to a huge number before the drop begins.
            if (f >= start && f - start < drop->samples.size()) raw[f] += drop->samples[f - start];
        }
    }
    for (std::size_t at = 0; at < total; at += kBlock) {
        for (std::size_t start : drops) {
            // A drop starts with the block that contains its start frame, up to 255 frames earlier
            // than in `raw`. The two are therefore compared by their peaks and not frame by frame.
            if (start >= at && start < at + kBlock) mixer.Start(drop, 1, false, AudioBus::Effects);
        }
        const std::vector<float> block = Mix(mixer, kBlock, kRate);
        mixed.insert(mixed.end(), block.begin(), block.end());
    }
    float rawPeak = 0, peak = 0;
    int fullScale = 0;
    for (float v : raw) rawPeak = std::max(rawPeak, std::fabs(v));
    for (float v : mixed) {
        peak = std::max(peak, std::fabs(v));
        fullScale += std::fabs(v) >= 0.999f;
    }
    ASSERT_GT(rawPeak, 1.0f) << "the case adds up beyond full scale";
    EXPECT_EQ(fullScale, 0);
    EXPECT_LE(peak, VoiceMixer::kCeiling);
    // The lower bound matters as much as the ceiling: a mixer that answered overload with silence
    // would pass the checks above.
    EXPECT_GT(peak, 0.5f * VoiceMixer::kCeiling) << "limited, not silenced";
}

// Points SDL at one audio driver for the test's lifetime.
class AudioDriver {
  public:
    // Has to be created before the output is opened, since SDL picks its driver from this
    // variable. The old value is copied into a string because setenv may invalidate the pointer
    // that getenv returned.
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        // An empty previous_ stands for a variable that was not set, so it is removed again rather
        // than set to an empty text.
        if (previous_.empty()) {
            unsetenv("SDL_AUDIODRIVER");
        } else {
            setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
        }
    }

  private:
    std::string previous_;
};

TEST(SdlAudioOutput, WithoutADeviceFallsBackToSilentPlaybackAndSaysSo) {
    AudioDriver driver("teavora_no_such_driver");
    test::WarningLog log;
    std::unique_ptr<AudioOutput> output = SdlAudioOutput::Open(log);
    ASSERT_TRUE(output);
    EXPECT_FALSE(output->audible());
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("plays silently"), std::string::npos);
    // It still keeps time like the headless output.
    output->Start(Clip({0.1f, 0.1f}), 1, false, AudioBus::Effects);
    EXPECT_EQ(output->activeVoiceCount(), 1u);
    // The clip lasts 2 / 4 = 0.5 s, so advancing by one second takes it past its end even though
    // no device is pulling samples.
    output->Advance(1.0);
    EXPECT_EQ(output->activeVoiceCount(), 0u);
}

TEST(SdlAudioOutput, PlaysThroughADeviceWhenOneOpens) {
    AudioDriver driver("dummy");
    test::WarningLog log;
    std::unique_ptr<AudioOutput> output = SdlAudioOutput::Open(log);
    if (!output->audible()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_TRUE(log.warnings.empty());
    // One second of sound, looped so that the voice cannot run out by itself while the device
    // plays; only Stop can bring the count to 0.
    const VoiceId voice =
        output->Start(Clip(std::vector<float>(44100, 0.1f), 44100), 1, true, AudioBus::Effects);
    EXPECT_EQ(output->activeVoiceCount(), 1u);
    output->SetGain(voice, 0.5f);
    output->Stop(voice);
    EXPECT_EQ(output->activeVoiceCount(), 0u);
}

}  // namespace

TEST(SdlAudioOutput, OpenedInBackgroundKeepsTimeAtOnceAndWarnsOnceWhenNoDeviceOpens) {
    AudioDriver driver("teavora_no_such_driver");
    test::WarningLog log;
    // The output is declared after the log and the driver, so it is destroyed before them; the
    // opening may still be using both until then.
    std::unique_ptr<AudioOutput> output = SdlAudioOutput::OpenInBackground(log);
    ASSERT_TRUE(output);
    // Usable before the device has had a chance to open: voices keep time by the frames.
    output->Start(Clip({0.1f, 0.1f}), 1, false, AudioBus::Effects);
    EXPECT_EQ(output->activeVoiceCount(), 1u);
    output->Advance(1.0);
    EXPECT_EQ(output->activeVoiceCount(), 0u);
    output.reset();  // waits for the opening to finish
    // Read only after the reset: before that the opening could still be running and the warning
    // not yet written.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("plays silently"), std::string::npos);
}

TEST(VoiceMixer, AVoiceOnAStandInGoesOnWithTheRealClipFromWhereItIs) {
    VoiceMixer mixer;
    auto standIn = std::make_shared<const AudioClip>(AudioClip{"c", 4, {}, 4});
    mixer.Start(standIn, 1, true, AudioBus::Effects);
    EXPECT_EQ(Mix(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
    // Voices are found by the clip they play, hence the pointer. A clip of 3 frames cannot take
    // over from one of 4, as the voice's position would no longer mean the same moment.
    mixer.Replace(standIn.get(), Clip({0.5f, 0.5f, 0.5f}));  // another length: refused
    EXPECT_EQ(Mix(mixer, 1), (std::vector<float>{0.0f}));
    mixer.Replace(standIn.get(), Clip({0.1f, 0.2f, 0.3f, 0.4f}));
    // Three frames have passed in silence, so the voice goes on at the fourth sample, 0.4, and
    // then wraps to 0.1 and 0.2. Starting over would have given 0.1, 0.2, 0.3.
    EXPECT_EQ(Mix(mixer, 3), (std::vector<float>{0.4f, 0.1f, 0.2f}));  // looping on
}
