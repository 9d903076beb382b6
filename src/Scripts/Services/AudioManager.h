#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

namespace teavora::audio {
class AudioSource;
}
namespace teavora::ui {
class Button;
class Image;
class Slider;
}  // namespace teavora::ui

// Plays the game's effects and music and asks for vibration, behind the player's music and
// vibration switches ("sound" and "vibration" in the settings store, 1 = on). The first instance
// wins; a second one destroys its own object.
class AudioManager : public teavora::engine::Behaviour {
  public:
    using Clip = std::shared_ptr<const teavora::audio::AudioClip>;

    static constexpr const char* kKeyMusic = "sound";
    static constexpr const char* kKeyVibration = "vibration";
    static constexpr const char* kMusicClip = "bg";
    static constexpr std::int64_t kVibrationConfirmMs = 100;

    static AudioManager* Instance;

    // Set in the scene.
    std::vector<Clip> audioClips;
    teavora::audio::AudioSource* audioSound = nullptr;
    teavora::audio::AudioSource* audioMusic = nullptr;
    teavora::ui::Button* _btnMusic = nullptr;
    teavora::ui::Button* _btnSound = nullptr;
    teavora::ui::Button* _btnVibration = nullptr;
    teavora::ui::Slider* _sliderMusic = nullptr;
    teavora::ui::Slider* _sliderSound = nullptr;
    std::string _sprMusicON, _sprMusicOFF;
    std::string _sprVibrationON, _sprVibrationOFF;
    teavora::ui::Image* _imgMusic = nullptr;
    teavora::ui::Image* _imgVibration = nullptr;

    bool Music = true;
    bool Vibration = true;

    // The switch buttons' handlers: flip, store, show and apply.
    void ChangeMusicState();
    void ChangeVibrateState();

    // Plays a named effect on the effect channel. Once (loopTimes <= 1) it is a one-shot over
    // whatever already sounds; more often, it plays that many times in a row as the channel's
    // clip, and the channel is left with no clip afterwards. A request for the clip the channel
    // is repeating is ignored; an unknown name is ignored (the volume is left as it was).
    void PlaySound(const std::string& clipName, int loopTimes, float soundVolume);
    // Starts `clipName` on the music channel from its beginning, only while music is on.
    void PlayMusic(const std::string& clipName);
    void StopMusic();
    void StopSound();
    void PlayVibrate(std::int64_t milis);

    // The layout hands over its controls; they are only recorded (the images are not).
    void SetupNewSound(teavora::ui::Button* bSound, teavora::ui::Image* iSound,
                       teavora::ui::Slider* sSound);
    void SetupNewMusic(teavora::ui::Button* bMusic, teavora::ui::Image* iMusic,
                       teavora::ui::Slider* sMusic);
    void SetupNewVibration(teavora::ui::Button* bVibration, teavora::ui::Image* iVibration);

  protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void SetMusicState();
    void SetVibrateState();
    // The first clip whose name matches, ignoring case; null when none does.
    Clip GetClip(const std::string& soundName) const;
    teavora::engine::Routine RepeatSound(Clip clip, int times);
    void EndRepeat();

    teavora::engine::Coroutine repeat_;
};
