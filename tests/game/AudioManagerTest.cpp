/*
 * Drives the audio service inside the running game and checks it from the outside: the recorded
 * vibrations, effects and music changes, the two stored switches, and the state of its channels.
 * The switches are covered twice, as read from the store at launch and as flipped from the
 * settings panel. The effect tests run two frames and then take a baseline, so that their counts
 * cover only what the test itself started.
 */
#include "Scripts/Services/AudioManager.h"

#include <algorithm>
#include <optional>

#include "Scripts/Services/AdsUtilities.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "support/GameFixture.h"

using teavora::headless::TapResult;
using teavora::test::GameFixture;

namespace {

class AudioManagerTest : public GameFixture {
  protected:
    AudioManager& audio() { return *AudioManager::Instance; }
    const std::vector<int>& vibrations() { return app->record().vibrations; }
    const std::vector<std::string>& sounds() { return app->record().sounds; }
    const std::vector<nlohmann::json>& music() { return app->record().music; }
    // Absent and zero are different results here: on a first launch the vibration key must stay
    // unwritten, which GetInt's value alone would not show.
    std::optional<int> Stored(const char* key) {
        if (!app->store().HasKey(key)) return std::nullopt;
        return app->store().GetInt(key);
    }
    // As a scenario taps: the click, then one frame.
    void Tap(const char* target) {
        // A failed ASSERT leaves only this helper, before the frame is run; the calling test goes
        // on.
        ASSERT_EQ(game->Tap(target), TapResult::Ok) << target;
        Frames(1);
    }
    // Effects of one clip started since the baseline (the cup's pouring plays its own).
    int Played(const std::string& clip) {
        return static_cast<int>(std::count(sounds().begin() + baseline, sounds().end(), clip));
    }
    void StartCounting() { baseline = static_cast<std::ptrdiff_t>(sounds().size()); }
    std::ptrdiff_t baseline = 0;
};

struct LaunchCase {
    const char* name;
    std::optional<int> sound, vibration;  // stored before the launch; nullopt: absent
    bool musicOn, vibrationOn;
    std::optional<int> soundAfter, vibrationAfter;
};

TEST_F(AudioManagerTest, LaunchReadsTheSwitchesAndRewritesWhatItApplies) {
    // Sound is written back as 0 or 1, vibration is left as found: an absent sound becomes 1 and a
    // stored 2 becomes 0, while an absent vibration stays absent and still counts as on.
    const LaunchCase cases[] = {
        {"first launch", std::nullopt, std::nullopt, true, true, 1, std::nullopt},
        {"vibration off", 1, 0, true, false, 1, 0},
        {"a stored 2 is off", 2, std::nullopt, false, true, 0, std::nullopt},
        {"both off", 0, 0, false, false, 0, 0},
    };
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives a launch. Without this the third case, which stores no vibration,
        // would find the 0 left by the second.
        app->store().DeleteAll();
        if (c.sound) app->store().SetInt("sound", *c.sound);
        if (c.vibration) app->store().SetInt("vibration", *c.vibration);
        Start();
        Frames(2);

        EXPECT_EQ(audio().Music, c.musicOn);
        EXPECT_EQ(audio().Vibration, c.vibrationOn);
        EXPECT_EQ(Stored("sound"), c.soundAfter);
        EXPECT_EQ(Stored("vibration"), c.vibrationAfter);
        EXPECT_TRUE(vibrations().empty()) << "no buzz at launch";
        EXPECT_EQ(audio().audioMusic->isPlaying(), c.musicOn);
        if (c.musicOn) {
            ASSERT_EQ(music().size(), 1u);
            EXPECT_EQ(music()[0], (nlohmann::json{{"clip", "bg"}, {"playing", true}}));
        } else {
            EXPECT_TRUE(music().empty()) << "stopping a silent channel records nothing";
        }
        EXPECT_EQ(audio()._imgMusic->sprite,
                  c.musicOn ? audio()._sprMusicON : audio()._sprMusicOFF);
        // With vibration on the layout's picture stays (it starts on).
        EXPECT_EQ(audio()._imgVibration->sprite,
                  c.vibrationOn ? audio()._sprVibrationON : audio()._sprVibrationOFF);
    }
}

TEST_F(AudioManagerTest, SwitchesFromTheSettingsPanel) {
    ToFirstDrink();  // the settings panel opens from the drinking panel
    Tap("settings");
    EXPECT_TRUE(app->context().Named("uiSetting")->activeInHierarchy());

    Tap("vibration");
    EXPECT_FALSE(audio().Vibration);
    EXPECT_EQ(Stored("vibration"), 0);
    EXPECT_EQ(audio()._imgVibration->sprite, audio()._sprVibrationOFF);
    audio().PlayVibrate(75);
    Tap("toppingList");
    Tap("ToppingItem[0]");
    EXPECT_TRUE(vibrations().empty()) << "neither shakes nor catalogue taps buzz while off";

    Tap("vibration");
    EXPECT_EQ(vibrations(), std::vector<int>{100}) << "switching on confirms with a buzz";
    EXPECT_EQ(Stored("vibration"), 1);
    EXPECT_EQ(audio()._imgVibration->sprite, audio()._sprVibrationON);
    Tap("ToppingItem[0]");
    audio().PlayVibrate(75);
    // The confirming 100 comes first, then 1 from the catalogue tap and 75 from the direct call.
    EXPECT_EQ(vibrations(), (std::vector<int>{100, 1, 75}));

    // Lets the track get at least a second in, so that resuming in place would fail the
    // playback-time check below.
    Seconds(1);
    Tap("music");
    EXPECT_EQ(Stored("sound"), 0);
    EXPECT_FALSE(audio().audioMusic->isPlaying());
    EXPECT_EQ(music().back(), (nlohmann::json{{"clip", "bg"}, {"playing", false}}));
    audio().PlayMusic("bg");
    EXPECT_FALSE(audio().audioMusic->isPlaying()) << "no music while the switch is off";
    // These are the start at launch and the stop just now; the refused PlayMusic adds no third
    // entry.
    EXPECT_EQ(music().size(), 2u);

    Tap("music");
    EXPECT_EQ(Stored("sound"), 1);
    EXPECT_EQ(music().back(), (nlohmann::json{{"clip", "bg"}, {"playing", true}}));
    // Tap runs one frame after the click, so up to a frame of the track may already have played.
    EXPECT_LE(audio().audioMusic->playbackTime(), kFrame + 1e-6)
        << "on again starts from the top, not where it was";

    Tap("settingsClose");
    EXPECT_FALSE(app->context().Named("uiSetting")->activeInHierarchy());
}

TEST_F(AudioManagerTest, EffectsFindClipsIgnoringCaseAndOverlap) {
    Frames(2);
    StartCounting();
    teavora::audio::AudioSource& channel = *audio().audioSound;
    audio().PlaySound("DROP_WATER", 1, 0.7f);
    audio().PlaySound("drop_water", 1, 0.7f);
    EXPECT_EQ(Played("drop_water"), 2);
    EXPECT_EQ(channel.oneShotCount(), 2u) << "the second does not cut off the first";
    EXPECT_TRUE(channel.clip.empty()) << "one-shots leave the channel's clip alone";
    EXPECT_FLOAT_EQ(channel.volume, 0.7f);

    // Asks for 0.2 while the channel stands at 0.7: the clip has to be found before the volume is
    // touched.
    audio().PlaySound("no_such_clip", 1, 0.2f);
    EXPECT_EQ(Played("no_such_clip"), 0);
    EXPECT_FLOAT_EQ(channel.volume, 0.7f) << "an unknown clip leaves the volume";
}

TEST_F(AudioManagerTest, RepeatedEffectPlaysInARowThenFreesTheChannel) {
    Frames(2);
    StartCounting();
    teavora::audio::AudioSource& channel = *audio().audioSound;
    const double length =
        app->scene().Service<teavora::audio::AudioService>().library().Find("pop")->duration();
    // Rounding down and adding one lands just past the end of one play at 60 frames a second: a
    // 0.25 s clip would give 15 + 1 = 16 frames.
    const int framesPerPlay = static_cast<int>(length * 60) + 1;

    audio().PlaySound("pop", 3, 0.5f);
    EXPECT_EQ(Played("pop"), 1);
    audio().PlaySound("pop", 1, 1.0f);
    EXPECT_EQ(Played("pop"), 1) << "a request for the clip being repeated is ignored";
    Frames(framesPerPlay);
    EXPECT_EQ(Played("pop"), 2) << "the second play follows the first";
    Seconds(1);
    EXPECT_EQ(Played("pop"), 3);
    // After the last play the channel is handed back empty, and the same single request that was
    // ignored above is accepted below.
    EXPECT_TRUE(channel.clip.empty());
    EXPECT_FALSE(channel.isPlaying());

    audio().PlaySound("pop", 1, 1.0f);
    EXPECT_EQ(Played("pop"), 4) << "the freed channel takes the same clip again";
    EXPECT_FLOAT_EQ(channel.volume, 1.0f);
}

// The stop comes before a frame has passed, so the play begun inside the call stays counted and
// the other four never start.
TEST_F(AudioManagerTest, StoppingEffectsEndsARepeat) {
    Frames(2);
    StartCounting();
    audio().PlaySound("pop", 5, 1.0f);
    audio().StopSound();
    Seconds(2);
    EXPECT_EQ(Played("pop"), 1);
    EXPECT_TRUE(audio().audioSound->clip.empty());
}

// The later component goes together with its whole object, so `second` must not be used after the
// frame; the object is looked up by name instead.
TEST_F(AudioManagerTest, FirstInstanceWins) {
    Frames(1);
    AudioManager* first = AudioManager::Instance;
    auto& second = app->scene().CreateObject("AudioManager2");
    second.AddComponent<AudioManager>();
    Frames(1);
    EXPECT_EQ(AudioManager::Instance, first);
    EXPECT_EQ(app->scene().Find("AudioManager2"), nullptr);
}

}  // namespace
