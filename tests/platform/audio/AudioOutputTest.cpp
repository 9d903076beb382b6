#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SdlAudioOutput.h"
#include "platform/audio/VoiceMixer.h"

using namespace teavora;
using namespace teavora::audio;

namespace {

std::shared_ptr<const AudioClip> Clip(std::vector<float> samples, int rate = 4) {
    return std::make_shared<const AudioClip>(AudioClip{"c", rate, std::move(samples)});
}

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
    EXPECT_EQ(Mix(mixer, 4), (std::vector<float>{0.0f, 0.2f, 0.4f, 0.4f}));
    mixer.Start(Clip({0.9f}), 1, false, AudioBus::Effects);
    mixer.Start(Clip({0.9f}), 1, false, AudioBus::Effects);
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 1.0f);
    EXPECT_EQ(mixer.Start(Clip({}), 1, false, AudioBus::Effects), 0u);
    EXPECT_EQ(mixer.activeCount(), 0u);
}

struct WarningLogger final : engine::Logger {
    void Info(std::string_view) override {}
    void Warning(std::string_view text) override { warnings.emplace_back(text); }
    void Error(std::string_view) override {}
    std::vector<std::string> warnings;
};

// Points SDL at one audio driver for the test's lifetime.
class AudioDriver {
  public:
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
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
    WarningLogger log;
    std::unique_ptr<AudioOutput> output = SdlAudioOutput::Open(log);
    ASSERT_TRUE(output);
    EXPECT_FALSE(output->audible());
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("plays silently"), std::string::npos);
    // It still keeps time like the headless output.
    output->Start(Clip({0.1f, 0.1f}), 1, false, AudioBus::Effects);
    EXPECT_EQ(output->activeVoiceCount(), 1u);
    output->Advance(1.0);
    EXPECT_EQ(output->activeVoiceCount(), 0u);
}

TEST(SdlAudioOutput, PlaysThroughADeviceWhenOneOpens) {
    AudioDriver driver("dummy");
    WarningLogger log;
    std::unique_ptr<AudioOutput> output = SdlAudioOutput::Open(log);
    if (!output->audible()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_TRUE(log.warnings.empty());
    const VoiceId voice =
        output->Start(Clip(std::vector<float>(44100, 0.1f), 44100), 1, true, AudioBus::Effects);
    EXPECT_EQ(output->activeVoiceCount(), 1u);
    output->SetGain(voice, 0.5f);
    output->Stop(voice);
    EXPECT_EQ(output->activeVoiceCount(), 0u);
}

}  // namespace
