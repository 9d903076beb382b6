#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/ClipSynthesis.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/engine/Scene.h"

using namespace teavora;
using namespace teavora::audio;

namespace {

constexpr int kRate = 4;
constexpr float kFrame = 1.0f / 60;

struct QuietLogger final : engine::Logger {
    void Info(std::string_view) override {}
    void Warning(std::string_view) override {}
    void Error(std::string_view) override {}
};

// An output whose mix the test reads.
struct MixedOutput final : AudioOutput {
    VoiceId Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop,
                  AudioBus bus) override {
        return mixer.Start(std::move(clip), gain, loop, bus);
    }
    void Stop(VoiceId v) override { mixer.Stop(v); }
    void SetGain(VoiceId v, float gain) override { mixer.SetGain(v, gain); }
    void SetPaused(VoiceId v, bool paused) override { mixer.SetPaused(v, paused); }
    void StopAll() override { mixer.StopAll(); }
    void SetBusGain(AudioBus bus, float gain) override { mixer.SetBusGain(bus, gain); }
    void Replace(const AudioClip* placeholder, std::shared_ptr<const AudioClip> clip) override {
        mixer.Replace(placeholder, std::move(clip));
    }
    void Advance(double) override {}
    std::size_t activeVoiceCount() const override { return mixer.activeCount(); }
    bool audible() const override { return true; }

    std::vector<float> Mix(std::size_t frames) {
        std::vector<float> out(frames);
        mixer.Mix(out.data(), frames, 1, kRate);
        return out;
    }
    VoiceMixer mixer;
};

AudioClip StandIn(std::string name, std::size_t frames) {
    AudioClip clip{std::move(name), kRate, {}};
    clip.silentFrames = frames;
    return clip;
}

TEST(ClipSynthesis, ClipsTakeTheirStandInsPlacesAsTheyArriveAndPlayingVoicesGoOn) {
    QuietLogger log;
    engine::Scene scene(log, 1);
    AudioLibrary library;
    library.Add(StandIn("tone", 4));
    library.Add(StandIn("other", 2));
    MixedOutput output;
    AudioService service(library, output, nullptr, log);
    std::vector<AudioLibrary::Recipe> recipes = {
        {"tone",
         [] {
             return AudioClip{"tone", kRate, {0.1f, 0.2f, 0.3f, 0.4f}};
         }},
        {"other",
         [] {
             return AudioClip{"other", kRate, {0.5f, 0.5f}};
         }},
    };
    service.ReceiveClips(library, std::make_unique<ClipSynthesis>(std::move(recipes)));
    service.Attach(scene);
    scene.Load();

    // The music starts before its samples exist: it plays silence, keeping its place.
    output.Start(library.Find("tone"), 1, true, AudioBus::Music);
    EXPECT_EQ(output.Mix(2), (std::vector<float>{0.0f, 0.0f}));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (service.receivingClips() && std::chrono::steady_clock::now() < deadline) {
        scene.Frame(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(service.receivingClips());
    // Same places in the library, real samples, and the voice goes on from where it was.
    ASSERT_EQ(library.clips().size(), 2u);
    EXPECT_EQ(library.clips()[0]->name, "tone");
    EXPECT_EQ(library.clips()[1]->samples, (std::vector<float>{0.5f, 0.5f}));
    EXPECT_EQ(output.Mix(3), (std::vector<float>{0.3f, 0.4f, 0.1f}));
}

}  // namespace
