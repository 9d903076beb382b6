#pragma once
#include "platform/audio/AudioOutput.h"
#include "platform/audio/VoiceMixer.h"

namespace teavora::audio {

// The output of headless runs and of a desktop without a sound device: it plays nothing but keeps
// its voices and their time, moving them on by the real time of each frame, so a one-shot ends
// here when it would have ended on a speaker.
class HeadlessAudioOutput final : public AudioOutput {
  public:
    VoiceId Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop,
                  AudioBus bus) override {
        return mixer_.Start(std::move(clip), gain, loop, bus);
    }
    void Stop(VoiceId voice) override { mixer_.Stop(voice); }
    void SetGain(VoiceId voice, float gain) override { mixer_.SetGain(voice, gain); }
    void SetPaused(VoiceId voice, bool paused) override { mixer_.SetPaused(voice, paused); }
    void StopAll() override { mixer_.StopAll(); }
    void SetBusGain(AudioBus bus, float gain) override { mixer_.SetBusGain(bus, gain); }
    void Replace(const AudioClip* placeholder, std::shared_ptr<const AudioClip> clip) override {
        mixer_.Replace(placeholder, std::move(clip));
    }
    void Advance(double realSeconds) override { mixer_.Skip(realSeconds); }
    std::size_t activeVoiceCount() const override { return mixer_.activeCount(); }
    bool audible() const override { return false; }

    // The voices it keeps, for a listener that mixes them itself to hear what a device would.
    VoiceMixer& voices() { return mixer_; }

  private:
    VoiceMixer mixer_;
};

}  // namespace teavora::audio
