#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/engine/Logger.h"

namespace teavora::audio {

// The desktop game's output: an SDL audio device whose callback mixes the voices on SDL's audio
// thread (every call here locks the device around the shared voices). Voices follow the device's
// clock, so Advance() does nothing.
class SdlAudioOutput final : public AudioOutput {
  public:
    // Opens the default sound device. With none (no driver, no hardware, a refused format) it
    // logs one warning and returns a HeadlessAudioOutput instead: the game runs on, silent.
    static std::unique_ptr<AudioOutput> Open(engine::Logger& log);
    ~SdlAudioOutput() override;

    VoiceId Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop,
                  AudioBus bus) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void StopAll() override;
    void SetBusGain(AudioBus bus, float gain) override;
    void Advance(double) override {}
    std::size_t activeVoiceCount() const override;
    bool audible() const override { return true; }

  private:
    SdlAudioOutput() = default;
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    int sampleRate_ = 0;
    int channels_ = 0;
    mutable VoiceMixer mixer_;
};

}  // namespace teavora::audio
