#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace teavora::audio {

// Identifies one playing voice of an output; 0 is never a voice.
using VoiceId = std::uint64_t;

// Voices are mixed through one of two buses, so music can be turned down or muted as a whole.
enum class AudioBus { Effects, Music };

// The mixer the audio sources play through. It only renders: whether a source "is playing" is
// decided by the source on the game's scaled clock, not here. All calls come from the main
// thread; an implementation that mixes on a device thread guards its own state.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    // Starts `clip` from its beginning at `gain` (0 and up) on `bus`. A non-looping voice ends by
    // itself after the clip's last sample. An empty clip starts nothing and returns 0.
    virtual VoiceId Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop,
                          AudioBus bus) = 0;
    // The calls below ignore ids that are unknown or already ended.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void StopAll() = 0;
    // Gain applied to every voice of the bus (1 at start).
    virtual void SetBusGain(AudioBus bus, float gain) = 0;
    // A clip made after start-up arrives: voices playing `placeholder` (its silent stand-in, of
    // the same length) go on with `clip` from where they are. An output that cannot swap keeps
    // the stand-in; later starts get the real clip either way.
    virtual void Replace(const AudioClip* /*placeholder*/,
                         std::shared_ptr<const AudioClip> /*clip*/) {}
    // Called once per frame with the real seconds that passed; an output without a device moves
    // its voices on by that much, one with a device follows the device's own clock instead.
    virtual void Advance(double realSeconds) = 0;

    // Voices started and not yet ended or stopped (paused ones included).
    virtual std::size_t activeVoiceCount() const = 0;
    // True when the mix reaches a sound device.
    virtual bool audible() const = 0;
};

}  // namespace teavora::audio
