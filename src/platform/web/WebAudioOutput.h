#pragma once
#include <cstddef>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/VoiceMixer.h"

namespace teavora::web {

// The browser's output: the page's Web Audio node asks for blocks of samples (on the page's one
// thread, between frames) and this mixes the voices into them. Browsers start audio only after
// a user gesture; until the page says the audio context runs, the voices move on by each frame's
// real time as on a silent device, so a one-shot played before the first tap still ends.
class WebAudioOutput final : public audio::AudioOutput {
  public:
    static constexpr int kChannels = 2;

    audio::VoiceId Start(std::shared_ptr<const audio::AudioClip> clip, float gain, bool loop,
                         audio::AudioBus bus) override {
        return mixer_.Start(std::move(clip), gain, loop, bus);
    }
    void Stop(audio::VoiceId voice) override { mixer_.Stop(voice); }
    void SetGain(audio::VoiceId voice, float gain) override { mixer_.SetGain(voice, gain); }
    void SetPaused(audio::VoiceId voice, bool paused) override { mixer_.SetPaused(voice, paused); }
    void StopAll() override { mixer_.StopAll(); }
    void SetBusGain(audio::AudioBus bus, float gain) override { mixer_.SetBusGain(bus, gain); }
    void Replace(const audio::AudioClip* placeholder,
                 std::shared_ptr<const audio::AudioClip> clip) override {
        mixer_.Replace(placeholder, std::move(clip));
    }
    void Advance(double realSeconds) override {
        if (!running_) mixer_.Skip(realSeconds);
    }
    std::size_t activeVoiceCount() const override { return mixer_.activeCount(); }
    bool audible() const override { return running_; }

    // The page's audio context runs at `sampleRate`; blocks of up to `maxFrames` frames follow.
    // Returns the interleaved buffer the page reads each block from.
    float* Begin(int sampleRate, std::size_t maxFrames);
    // Mixes the next `frames` frames into the buffer.
    void Mix(std::size_t frames);

  private:
    audio::VoiceMixer mixer_;
    std::vector<float> buffer_;
    int sampleRate_ = 0;
    bool running_ = false;
};

}  // namespace teavora::web
