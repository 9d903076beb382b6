#pragma once
#include <memory>
#include <string_view>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/ClipSynthesis.h"
#include "platform/engine/Logger.h"

namespace teavora::engine {
class Scene;
}
namespace teavora::platform {
struct DeviceRecord;
}

namespace teavora::audio {

// The audio layer as the scene sees it: the clip library, the output the sources play through,
// the music bus switch, and the device record every effect and music change is written to.
// Provide it with Attach() before the scene loads; it must outlive the scene (the sources
// release their voices when they are destroyed with it).
//
// The music channel is an AudioSource with `music` set (the game's music channel): its Play,
// Stop, Pause, UnPause, hiding and natural end are recorded under "music" as
// {"clip", "playing"}; every other start (Play of an effect source, any PlayOneShot) appends the
// clip name to "sounds".
class AudioService {
  public:
    // `record` may be null (nothing is recorded). The library and output are not owned.
    AudioService(const AudioLibrary& library, AudioOutput& output, platform::DeviceRecord* record,
                 engine::Logger& log);

    // Provides this service to `scene` and advances the output once per frame, at frame start,
    // by the frame's real time.
    void Attach(engine::Scene& scene);

    // The clips `synthesis` makes replace their silent stand-ins in `library` (the one this
    // service plays from) as they arrive, checked at each frame start; voices already playing a
    // stand-in go on with the real clip. Ends when every clip has arrived.
    void ReceiveClips(AudioLibrary& library, std::unique_ptr<ClipSynthesis> synthesis);
    // True while clips made after start-up are still to arrive.
    bool receivingClips() const { return synthesis_ != nullptr; }

    const AudioLibrary& library() const { return *library_; }
    AudioOutput& output() const { return *output_; }
    engine::Logger& log() const { return *log_; }

    // The clip, or null after a warning that names the clip and `who` asked for it.
    std::shared_ptr<const AudioClip> Clip(std::string_view name, std::string_view who) const;

    // The music bus: volume (clamped to [0, 1]) and a mute switch on top of it.
    void SetMusicVolume(float volume);
    void SetMusicMuted(bool muted);
    float musicVolume() const { return musicVolume_; }
    bool musicMuted() const { return musicMuted_; }

    void RecordSound(std::string_view clip);
    void RecordMusic(std::string_view clip, bool playing);

  private:
    void ApplyMusicBus();
    void TakeArrivedClips();

    const AudioLibrary* library_;
    AudioOutput* output_;
    platform::DeviceRecord* record_;
    engine::Logger* log_;
    float musicVolume_ = 1;
    bool musicMuted_ = false;
    AudioLibrary* receiving_ = nullptr;  // the library the synthesis fills
    std::unique_ptr<ClipSynthesis> synthesis_;
};

}  // namespace teavora::audio
