#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/engine/Logger.h"

struct SDL_Thread;

namespace teavora::audio {

// The desktop game's output: an SDL audio device whose callback mixes the voices on SDL's audio
// thread (every call here locks the shared voices). While a device plays, voices follow its
// clock and Advance() does nothing; without one they move on by each frame's real time, as on
// the headless output.
class SdlAudioOutput final : public AudioOutput {
  public:
    // Opens the default sound device. With none (no driver, no hardware, a refused format) it
    // logs one warning and returns a HeadlessAudioOutput instead: the game runs on, silent.
    static std::unique_ptr<AudioOutput> Open(engine::Logger& log);
    // Returns at once and opens the device on a worker thread: a missing or slow device (a
    // failed open can take a tenth of a second) never holds up the first frame. Until the
    // device plays, and for good when none opens (one warning, logged from the worker), the
    // voices keep time as on a silent device. `log` must be thread-safe and outlive the output.
    static std::unique_ptr<AudioOutput> OpenInBackground(engine::Logger& log);
    // As OpenInBackground, but the worker starts only at StartOpening (once): until then the
    // voices keep time as on a silent device and SDL is not touched (the window's video start
    // can go first, alone).
    static std::unique_ptr<SdlAudioOutput> Unopened(engine::Logger& log);
    void StartOpening();
    ~SdlAudioOutput() override;

    VoiceId Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop,
                  AudioBus bus) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void StopAll() override;
    void SetBusGain(AudioBus bus, float gain) override;
    void Replace(const AudioClip* placeholder, std::shared_ptr<const AudioClip> clip) override;
    void Advance(double realSeconds) override;
    std::size_t activeVoiceCount() const override;
    bool audible() const override { return playing_.load(); }

  private:
    SdlAudioOutput() = default;
    // Opens and starts the device; false (after the warning) when there is none.
    bool OpenDevice(engine::Logger& log);
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;  // written once, before playing_ turns true
    int sampleRate_ = 0;
    int channels_ = 0;
    std::atomic<bool> playing_{false};
    mutable std::mutex mutex_;  // guards mixer_ between the game and the device's thread
    VoiceMixer mixer_;
    engine::Logger* openLog_ = nullptr;
    bool opening_ = false;          // StartOpening was called
    SDL_Thread* opener_ = nullptr;  // an SDL thread: SDL frees its per-thread error text
};

}  // namespace teavora::audio
