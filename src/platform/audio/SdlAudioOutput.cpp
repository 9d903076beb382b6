#include "platform/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <string>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/HeadlessAudioOutput.h"

namespace teavora::audio {

namespace {
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz: low latency for taps

// Holds the device lock for one call's lifetime.
class DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};
}  // namespace

std::unique_ptr<AudioOutput> SdlAudioOutput::Open(engine::Logger& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning(std::string("Audio: no sound device (") + SDL_GetError() +
                    "); the game plays silently");
        return std::make_unique<HeadlessAudioOutput>();
    }
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    SDL_AudioSpec want{};
    want.freq = AudioLibrary::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = output.get();
    SDL_AudioSpec have{};
    // Any rate the device prefers is fine (the mixer resamples); the format and channels are ours.
    output->device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (output->device_ == 0) {
        log.Warning(std::string("Audio: cannot open a sound device (") + SDL_GetError() +
                    "); the game plays silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<HeadlessAudioOutput>();
    }
    output->sampleRate_ = have.freq;
    output->channels_ = have.channels;
    log.Info("Audio: playing on " + std::string(SDL_GetCurrentAudioDriver()) + " at " +
             std::to_string(have.freq) + " Hz");
    SDL_PauseAudioDevice(output->device_, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioOutput::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * output->channels_);
    output->mixer_.Mix(reinterpret_cast<float*>(stream), frames, output->channels_,
                       output->sampleRate_);
}

VoiceId SdlAudioOutput::Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop,
                              AudioBus bus) {
    DeviceLock lock(device_);
    return mixer_.Start(std::move(clip), gain, loop, bus);
}

void SdlAudioOutput::Stop(VoiceId voice) {
    DeviceLock lock(device_);
    mixer_.Stop(voice);
}

void SdlAudioOutput::SetGain(VoiceId voice, float gain) {
    DeviceLock lock(device_);
    mixer_.SetGain(voice, gain);
}

void SdlAudioOutput::SetPaused(VoiceId voice, bool paused) {
    DeviceLock lock(device_);
    mixer_.SetPaused(voice, paused);
}

void SdlAudioOutput::StopAll() {
    DeviceLock lock(device_);
    mixer_.StopAll();
}

void SdlAudioOutput::SetBusGain(AudioBus bus, float gain) {
    DeviceLock lock(device_);
    mixer_.SetBusGain(bus, gain);
}

std::size_t SdlAudioOutput::activeVoiceCount() const {
    DeviceLock lock(device_);
    return mixer_.activeCount();
}

}  // namespace teavora::audio
