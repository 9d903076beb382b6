#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/ClipSynthesis.h"
#include "platform/audio/HeadlessAudioOutput.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"

using namespace teavora;
using namespace teavora::audio;

namespace {

constexpr int kRate = 4;
// Frames that take no time, so the voices move on only by what the test listens to.
constexpr float kNoTime = 0;

// What the output's voices sound like over the next `frames` samples (moving them on).
std::vector<float> Mix(HeadlessAudioOutput& output, std::size_t frames) {
    std::vector<float> out(frames);
    output.voices().Mix(out.data(), frames, 1, kRate);
    return out;
}

AudioClip StandIn(std::string name, std::size_t frames) {
    AudioClip clip{std::move(name), kRate, {}};
    clip.silentFrames = frames;
    return clip;
}

TEST(ClipSynthesis, ClipsTakeTheirStandInsPlacesAsTheyArriveAndPlayingVoicesGoOn) {
    engine::NullLogger log;
    engine::Scene scene(log, 1);
    AudioLibrary library;
    library.Add(StandIn("tone", 4));
    library.Add(StandIn("other", 2));
    HeadlessAudioOutput output;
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
    EXPECT_EQ(Mix(output, 2), (std::vector<float>{0.0f, 0.0f}));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (service.receivingClips() && std::chrono::steady_clock::now() < deadline) {
        scene.Frame(kNoTime);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(service.receivingClips());
    // Same places in the library, real samples, and the voice goes on from where it was.
    ASSERT_EQ(library.clips().size(), 2u);
    EXPECT_EQ(library.clips()[0]->name, "tone");
    EXPECT_EQ(library.clips()[1]->samples, (std::vector<float>{0.5f, 0.5f}));
    EXPECT_EQ(Mix(output, 3), (std::vector<float>{0.3f, 0.4f, 0.1f}));
}

}  // namespace
