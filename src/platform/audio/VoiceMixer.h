#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"

namespace teavora::audio {

// The voices an output plays and the arithmetic of mixing them, without any device: both outputs
// keep their voices here. Not thread-safe; an output that mixes on a device thread locks around
// every call.
class VoiceMixer {
  public:
    VoiceId Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop, AudioBus bus);
    void Stop(VoiceId voice);
    void SetGain(VoiceId voice, float gain);
    void SetPaused(VoiceId voice, bool paused);
    void StopAll() { voices_.clear(); }
    void SetBusGain(AudioBus bus, float gain);
    // Voices playing `placeholder` go on with `clip` (of the same length) from where they are.
    void Replace(const AudioClip* placeholder, std::shared_ptr<const AudioClip> clip);

    // The mix never goes beyond this (about -1 dBFS): when the voices add up to more, a limiter
    // turns the whole mix down at once and lets it come back up over kLimiterRelease, so many
    // sounds at a time get quieter together instead of clipping.
    static constexpr float kCeiling = 0.89f;
    static constexpr double kLimiterRelease = 0.25;  // seconds

    // Writes `frames` frames of `channels` interleaved samples at `sampleRate` (every channel gets
    // the same mono mix, limited to kCeiling) and moves the voices on; ended voices drop out.
    void Mix(float* out, std::size_t frames, int channels, int sampleRate);
    // Moves the voices on by `seconds` without rendering.
    void Skip(double seconds);

    std::size_t activeCount() const { return voices_.size(); }

  private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        double position;  // in the clip's samples
        float gain;
        bool loop;
        bool paused;
        AudioBus bus;
    };
    Voice* Find(VoiceId voice);
    // Moves `v` on by `samples` of its clip; false when it has ended.
    static bool Move(Voice& v, double samples);

    std::vector<Voice> voices_;
    float busGain_[2] = {1, 1};
    VoiceId next_ = 1;
    std::vector<float> scratch_;
    float limiterGain_ = 1;  // carried from one block to the next
};

}  // namespace teavora::audio
