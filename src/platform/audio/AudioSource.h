#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/Behaviour.h"

namespace teavora::audio {

class AudioService;

// A sound source on a scene object, with a clip named in the scene. It plays through the scene's
// AudioService (see there for what is recorded). Playback is timed on the game's scaled clock:
// a non-looping clip is playing until its duration of scaled time has passed, a looping one
// until it is stopped. Hiding or destroying the object stops everything it plays.
//
// A clip name that the library does not know logs a warning and plays silence (nothing starts);
// so does a scene without an AudioService. Nothing here throws.
class AudioSource : public engine::Behaviour {
  public:
    AudioSource() = default;
    ~AudioSource() override;  // releases the voices still held (the service outlives the scene)

    // Fields set in the scene. `volume` (clamped to [0, 1]) and `mute` may change at any time and
    // reach the sounding voices by the next frame; `clip` and `loop` are read by the next Play.
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    bool music = false;  // the music channel: records under "music" and mixes on the music bus

    // Starts `clip` from its beginning (restarting it if it already plays). One-shots go on.
    // On a hidden or disabled source: a warning, nothing plays.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Holds the clip and the one-shots where they are; isPlaying() is false until UnPause.
    void Pause();
    void UnPause();
    // Plays `clipName` once at volume x `volumeScale`, over whatever this source already plays:
    // one-shots overlap each other and the clip, and do not change `clip`.
    void PlayOneShot(std::string_view clipName, float volumeScale = 1);

    // True while the clip started by Play, or any one-shot, still sounds (not while paused).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Scaled seconds into the clip started by Play (wrapped for a loop); 0 when none plays.
    double playbackTime() const;
    // One-shots still sounding.
    std::size_t oneShotCount() const;

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        float scale = 1;  // the one-shot's volume scale; 1 for the clip
        bool loop = false;
        bool paused = false;
        double startedAt = 0;  // scaled time at which it would have started, had it never paused
        double heldAt = 0;     // seconds into the clip where it was paused
    };

    AudioService* AudioLayer();
    std::string Who() const;
    bool CanPlay(std::string_view what);
    Voice StartVoice(std::shared_ptr<const AudioClip> data, float scale, bool loopVoice);
    double Elapsed(const Voice& voice) const;
    bool Ended(const Voice& voice) const;
    bool Sounding(const Voice& voice) const { return !voice.paused && !Ended(voice); }
    float Gain(const Voice& voice) const;
    void StopVoices(bool recordMusic);
    void Release(const Voice& voice);

    AudioService* service_ = nullptr;
    bool serviceLooked_ = false;
    std::optional<Voice> main_;  // the clip started by Play
    std::vector<Voice> oneShots_;
    bool paused_ = false;
    float appliedVolume_ = 1;
    bool appliedMute_ = false;
};

}  // namespace teavora::audio
