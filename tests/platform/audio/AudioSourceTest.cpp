/*
 * Checks how an AudioSource starts, mixes, pauses and ends its sounds, comparing the source's own
 * state with the output's voices and gains and with the sounds and music changes in the device
 * record. The fixture joins a library, an output, a record and a service to one scene holding a
 * single source. A test sets the source's fields, loads the scene, plays, then moves time on by
 * running frames of fixed length. The last test builds its own scene, with no service attached.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioOutput.h"
#include "platform/engine/Scene.h"
#include "platform/services/DeviceRecord.h"
#include "support/WarningLog.h"

using namespace teavora;
using audio::AudioSource;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr double kBlipSeconds = 0.5;

// Remembers the last gain given to each voice, on top of the headless bookkeeping.
struct GainSpyOutput final : audio::AudioOutput {
    audio::VoiceId Start(std::shared_ptr<const audio::AudioClip> clip, float gain, bool loop,
                         audio::AudioBus bus) override {
        // The voice id exists only once the inner output has started the clip, so the starting
        // gain is noted afterwards. Without this entry a voice would have no known gain until its
        // first SetGain.
        const audio::VoiceId id = inner.Start(std::move(clip), gain, loop, bus);
        gains[id] = gain;
        return id;
    }
    void Stop(audio::VoiceId v) override { inner.Stop(v); }
    void SetGain(audio::VoiceId v, float gain) override {
        gains[v] = gain;
        inner.SetGain(v, gain);
    }
    void SetPaused(audio::VoiceId v, bool p) override { inner.SetPaused(v, p); }
    void StopAll() override { inner.StopAll(); }
    void SetBusGain(audio::AudioBus b, float g) override { inner.SetBusGain(b, g); }
    void Advance(double s) override { inner.Advance(s); }
    std::size_t activeVoiceCount() const override { return inner.activeVoiceCount(); }
    bool audible() const override { return false; }

    audio::HeadlessAudioOutput inner;
    // Entries outlive their voices. The gain test takes the first and last keys as the oldest and
    // newest voice, which relies on ids growing.
    std::map<audio::VoiceId, float> gains;
};

audio::AudioClip Tone(std::string name, double seconds) {
    audio::AudioClip c{std::move(name), audio::AudioLibrary::kSampleRate, {}};
    // The sample count sets the clip's length: 0.5 s needs half of kSampleRate samples. The value
    // 0.25 is not checked by these tests.
    c.samples.assign(static_cast<std::size_t>(seconds * c.sampleRate), 0.25f);
    return c;
}

// A scene with the audio service wired as the game wires it, and one source ready to play.
class AudioSourceTest : public ::testing::Test {
  protected:
    // The scene is not loaded here, so that a test can still set loop or volume before calling
    // Load.
    AudioSourceTest() {
        library.Add(Tone("blip", kBlipSeconds));
        library.Add(Tone("bg", 2.0));
        service.Attach(scene);
        holder = &scene.CreateObject("holder");
        // Made a child of holder, so that hiding the parent can be tested apart from hiding the
        // object itself.
        object = &scene.CreateObject("speaker", holder);
        source = &object->AddComponent<AudioSource>();
        source->clip = "blip";
    }
    void Load() {
        scene.Load();
        scene.Frame(kFrame);
    }
    // The background music looping on the music channel, as the menus play it.
    void PlayMusic() {
        // All three fields are set before Play, so the start itself is already recorded as music.
        source->clip = "bg";
        source->loop = true;
        source->music = true;
        Load();
        source->Play();
    }
    void Run(double seconds) {
        // kFrame as a float is a hair above a sixtieth, so 0.2 / kFrame comes to just under 12.
        // Rounding gives 12 frames where plain truncation would give 11.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i)
            scene.Frame(kFrame);
    }
    std::vector<nlohmann::json> Music(std::initializer_list<std::pair<const char*, bool>> list) {
        std::vector<nlohmann::json> out;
        for (const auto& [clip, playing] : list)
            out.push_back({{"clip", clip}, {"playing", playing}});
        return out;
    }

    test::WarningLog log;
    audio::AudioLibrary library;
    GainSpyOutput output;
    platform::DeviceRecord record;
    // The service is built from the members above it, so they must be declared first. Members are
    // destroyed in reverse order, so the scene and its source go before the service, output and
    // log.
    audio::AudioService service{library, output, &record, log};
    engine::Scene scene{log};
    engine::GameObject* holder = nullptr;
    engine::GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheClipAndAreRecorded) {
    Load();
    source->Play();
    Run(0.2);
    source->PlayOneShot("blip", 0.5f);
    source->PlayOneShot("blip");
    EXPECT_EQ(source->oneShotCount(), 2u);
    EXPECT_EQ(output.activeVoiceCount(), 3u);  // neither one-shot cut the clip or the other off
    EXPECT_EQ(source->clip, "blip");
    EXPECT_EQ(record.sounds, (std::vector<std::string>{"blip", "blip", "blip"}));

    Run(0.35);  // the clip has ended, the one-shots still sound
    // The clip began 0.55 s ago and the one-shots 0.35 s ago, against a length of 0.5 s. One-shots
    // alone are enough to keep isPlaying true.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 2u);
    Run(0.2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 0u);
    EXPECT_EQ(output.activeVoiceCount(), 0u);
}

struct TimeScaleCase {
    float timeScale;
    double stillPlayingAt, stoppedAt;  // real seconds after Play
};

class AudioSourceTimeScale : public AudioSourceTest,
                             public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(AudioSourceTimeScale, NonLoopingClipStopsAfterItsDurationOfScaledTime) {
    Load();
    scene.time().timeScale = GetParam().timeScale;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Run(GetParam().stillPlayingAt);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(source->playbackTime(), 0);
    Run(GetParam().stoppedAt - GetParam().stillPlayingAt);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->playbackTime(), 0);
}

// At half speed 0.95 real seconds are 0.475 s of the clip, just short of its 0.5 s, and 1.0 real
// second is the whole of it. In frames the checks fall at 27 and 30 for full speed, 57 and 60 for
// half.
INSTANTIATE_TEST_SUITE_P(Scales, AudioSourceTimeScale,
                         ::testing::Values(TimeScaleCase{1.0f, 0.45, kBlipSeconds},
                                           TimeScaleCase{0.5f, 0.95, 2 * kBlipSeconds}));

TEST_F(AudioSourceTest, LoopingClipPlaysUntilStoppedAndPlayRestarts) {
    source->loop = true;
    Load();
    source->Play();
    // 2.1 s is four whole passes of the 0.5 s clip and 0.1 s of the fifth.
    Run(4 * kBlipSeconds + 0.1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->playbackTime(), 0.1, 1e-3);  // wrapped round the loop
    source->Play();
    EXPECT_EQ(source->playbackTime(), 0);
    EXPECT_EQ(output.activeVoiceCount(), 1u);  // the restart replaced the voice
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(output.activeVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PauseHoldsTheClipWhereItWas) {
    Load();
    source->Play();
    source->PlayOneShot("blip");
    Run(0.3);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // Twice the clip's length, so both voices would have ended if the pause had not held them.
    Run(1.0);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->playbackTime(), 0.3, 1e-3);
    Run(0.25);
    EXPECT_FALSE(source->isPlaying());  // 0.3 + 0.25 > 0.5: both voices ran out
}

// How the speaker goes away while its clip loops on the music channel.
enum class Removal { HideObject, HideParent, DisableSource, Destroy };

class AudioSourceRemoval : public AudioSourceTest, public ::testing::WithParamInterface<Removal> {};

// Except for Destroy, no frame runs between the removal and the checks, so the voices must stop
// within the call itself.
TEST_P(AudioSourceRemoval, StopsEverythingAndRecordsTheMusicStopping) {
    PlayMusic();
    source->PlayOneShot("blip");
    ASSERT_EQ(output.activeVoiceCount(), 2u);
    switch (GetParam()) {
        case Removal::HideObject:
            object->SetActive(false);
            break;
        case Removal::HideParent:
            holder->SetActive(false);
            break;
        case Removal::DisableSource:
            source->SetEnabled(false);
            break;
        case Removal::Destroy:
            scene.Destroy(*object);
            scene.Frame(kFrame);
            break;
    }
    EXPECT_EQ(output.activeVoiceCount(), 0u);
    // The one-shot leaves no entry here although the source is on the music channel: only the clip
    // started by Play counts as music.
    EXPECT_EQ(record.music, Music({{"bg", true}, {"bg", false}}));
    // After Destroy the scene has removed the object, so the source pointer must not be used
    // again.
    if (GetParam() != Removal::Destroy) {
        EXPECT_FALSE(source->isPlaying());
        source->Play();  // a hidden source refuses, loudly
        EXPECT_FALSE(source->isPlaying());
        EXPECT_TRUE(log.Warned("cannot play \"bg\""));
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, AudioSourceRemoval,
                         ::testing::Values(Removal::HideObject, Removal::HideParent,
                                           Removal::DisableSource, Removal::Destroy));

TEST_F(AudioSourceTest, MusicChannelRecordsEachChangeApartFromEffects) {
    PlayMusic();
    source->Pause();
    source->UnPause();
    source->Stop();
    source->Stop();  // already stopped: no change to record
    EXPECT_EQ(record.music, Music({{"bg", true}, {"bg", false}, {"bg", true}, {"bg", false}}));
    EXPECT_TRUE(record.sounds.empty());

    // A music clip that does not loop reports its own end.
    record.music.clear();
    // The music flag stays set from PlayMusic, so this short clip is recorded as music too.
    source->clip = "blip";
    source->loop = false;
    source->Play();
    Run(kBlipSeconds + kFrame);
    EXPECT_EQ(record.music, Music({{"blip", true}, {"blip", false}}));
}

TEST_F(AudioSourceTest, GainFollowsVolumeScaleAndMute) {
    source->volume = 0.5f;
    Load();
    source->PlayOneShot("blip", 0.5f);
    const audio::VoiceId voice = output.gains.begin()->first;
    // Volume times the one-shot's own scale: 0.5 * 0.5 = 0.25. Later the volume of 3 counts as 1,
    // giving 1 * 0.5 = 0.5.
    EXPECT_FLOAT_EQ(output.gains[voice], 0.25f);
    source->mute = true;
    scene.Frame(kFrame);
    EXPECT_FLOAT_EQ(output.gains[voice], 0.0f);
    source->mute = false;
    source->volume = 3.0f;  // clamped to full volume
    scene.Frame(kFrame);
    EXPECT_FLOAT_EQ(output.gains[voice], 0.5f);

    // Silent for a while (the frames leave it alone), then the next sound takes the volume as it
    // is, and follows it from the next frame on.
    Run(kBlipSeconds + 0.1);
    source->volume = 0.25f;
    Run(0.1);
    source->PlayOneShot("blip");
    const audio::VoiceId next = output.gains.rbegin()->first;
    EXPECT_NE(next, voice);
    // Checked before any frame runs, so the gain must come from the volume at the moment of the
    // call, not from one remembered while the source was silent.
    EXPECT_FLOAT_EQ(output.gains[next], 0.25f);
    source->volume = 1.0f;
    scene.Frame(kFrame);
    EXPECT_FLOAT_EQ(output.gains[next], 1.0f);
}

TEST_F(AudioSourceTest, UnknownClipIsLoggedAndPlaysSilence) {
    Load();
    source->clip = "no_such_clip";
    source->Play();
    source->PlayOneShot("also_missing");
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(output.activeVoiceCount(), 0u);
    EXPECT_TRUE(record.sounds.empty());
    EXPECT_TRUE(log.Warned("no clip named \"no_such_clip\""));
    EXPECT_TRUE(log.Warned("no clip named \"also_missing\""));
    EXPECT_TRUE(log.Warned("speaker"));  // the warning says who asked
}

// Uses no fixture, because the fixture's constructor attaches a service. Playing and running a
// frame must both work without one.
TEST(AudioSourceWithoutService, WarnsAndStaysSilent) {
    test::WarningLog log;
    engine::Scene scene(log);
    auto& source = scene.CreateObject("lonely").AddComponent<AudioSource>();
    source.clip = "blip";
    scene.Load();
    source.Play();
    source.PlayOneShot("blip");
    scene.Frame(kFrame);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(log.Warned("no audio service"));
}

}  // namespace
