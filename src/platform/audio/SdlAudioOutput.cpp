/*
 * Plays the voices through an SDL device, or keeps them in time silently while none plays. Game
 * calls reach mixer_ under mutex_, and SDL's audio thread takes the same lock in Callback to mix.
 * OpenDevice, run on the caller's thread or on a worker, records the device's settings and sets
 * playing_, which hands the voices' clock from Advance to the callback.
 */
#include "platform/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <string>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/HeadlessAudioOutput.h"

namespace teavora::audio {

namespace {
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz: low latency for taps
}  // namespace

std::unique_ptr<AudioOutput> SdlAudioOutput::Open(engine::Logger& log) {
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    // After a failure device_ is still 0, so destroying the discarded output closes nothing.
    if (!output->OpenDevice(log)) return std::make_unique<HeadlessAudioOutput>();
    return output;
}

std::unique_ptr<AudioOutput> SdlAudioOutput::OpenInBackground(engine::Logger& log) {
    auto output = Unopened(log);
    output->StartOpening();
    return output;
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Unopened(engine::Logger& log) {
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    output->openLog_ = &log;
    return output;
}

void SdlAudioOutput::StartOpening() {
    // A second worker would overwrite opener_, and the destructor could then wait for only one of
    // them.
    if (opening_) return;
    opening_ = true;
    opener_ = SDL_CreateThread(
        [](void* self) {
            auto* out = static_cast<SdlAudioOutput*>(self);
            return out->OpenDevice(*out->openLog_) ? 0 : 1;
        },
        "teavora-audio-open", this);
    if (!opener_) OpenDevice(*openLog_);  // no thread to be had: open it here
}

bool SdlAudioOutput::OpenDevice(engine::Logger& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning(std::string("Audio: no sound device (") + SDL_GetError() +
                    "); the game plays silently");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = AudioLibrary::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Any rate the device prefers is fine (the mixer resamples); the format and channels are ours.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        log.Warning(std::string("Audio: cannot open a sound device (") + SDL_GetError() +
                    "); the game plays silently");
        // Balances the successful init above; the destructor does so only when device_ is set. The
        // error text is read before this call, which might change it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    {
        // Callback reads the rate and channels under this lock, and Advance checks playing_ under
        // it, so neither sees a half-made switch.
        std::lock_guard lock(mutex_);
        device_ = device;
        sampleRate_ = have.freq;
        channels_ = have.channels;
        playing_ = true;
    }
    log.Info("Audio: playing on " + std::string(SDL_GetCurrentAudioDriver()) + " at " +
             std::to_string(have.freq) + " Hz");
    // SDL opens devices paused, so the callback starts only now, with its settings in place and
    // mutex_ free.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

SdlAudioOutput::~SdlAudioOutput() {
    // The worker uses this object, so it must finish first; only then is device_ final.
    if (opener_) SDL_WaitThread(opener_, nullptr);
    if (device_ != 0) {
        // Closing ends the callbacks before mixer_ and mutex_ are destroyed.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioOutput::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    std::lock_guard lock(output->mutex_);
    // A frame is one float per channel: 8192 stereo bytes make 8192 / (4 * 2) = 1024 frames.
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * output->channels_);
    output->mixer_.Mix(reinterpret_cast<float*>(stream), frames, output->channels_,
                       output->sampleRate_);
}

// Works before a device is open too: the voice waits in the same mixer_ that the callback later
// plays from.
VoiceId SdlAudioOutput::Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop,
                              AudioBus bus) {
    std::lock_guard lock(mutex_);
    return mixer_.Start(std::move(clip), gain, loop, bus);
}

void SdlAudioOutput::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    mixer_.Stop(voice);
}

void SdlAudioOutput::SetGain(VoiceId voice, float gain) {
    std::lock_guard lock(mutex_);
    mixer_.SetGain(voice, gain);
}

void SdlAudioOutput::SetPaused(VoiceId voice, bool paused) {
    std::lock_guard lock(mutex_);
    mixer_.SetPaused(voice, paused);
}

void SdlAudioOutput::StopAll() {
    std::lock_guard lock(mutex_);
    mixer_.StopAll();
}

void SdlAudioOutput::SetBusGain(AudioBus bus, float gain) {
    std::lock_guard lock(mutex_);
    mixer_.SetBusGain(bus, gain);
}

// Under the lock the swap cannot fall in the middle of a mix.
void SdlAudioOutput::Replace(const AudioClip* placeholder, std::shared_ptr<const AudioClip> clip) {
    std::lock_guard lock(mutex_);
    mixer_.Replace(placeholder, std::move(clip));
}

void SdlAudioOutput::Advance(double realSeconds) {
    std::lock_guard lock(mutex_);
    // Skipping while the callback also mixes would move the voices on twice.
    if (!playing_) mixer_.Skip(realSeconds);
}

std::size_t SdlAudioOutput::activeVoiceCount() const {
    std::lock_guard lock(mutex_);
    return mixer_.activeCount();
}

}  // namespace teavora::audio
