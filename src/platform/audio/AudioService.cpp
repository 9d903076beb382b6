/*
 * Connects a scene's sound sources to the clip library, the output and the optional device record.
 * Attach publishes the service and hooks the frame start, where newly made clips are swapped in
 * before the output advances. Sources look clips up through the service and start voices on its
 * output, while music volume and mute meet in one bus gain.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>
#include <string>

#include "platform/engine/Scene.h"
#include "platform/services/DeviceRecord.h"

namespace teavora::audio {

AudioService::AudioService(const AudioLibrary& library, AudioOutput& output,
                           platform::DeviceRecord* record, engine::Logger& log)
    : library_(&library), output_(&output), record_(record), log_(&log) {}

void AudioService::Attach(engine::Scene& scene) {
    scene.Provide<AudioService>(*this);
    engine::Scene* s = &scene;
    scene.AddFrameStartHook([this, s] {
        // Clips are swapped before the output moves on, so this frame's step already works with
        // the real ones.
        TakeArrivedClips();
        output_->Advance(s->time().unscaledDeltaTime);
    });
}

void AudioService::ReceiveClips(AudioLibrary& library, std::unique_ptr<ClipSynthesis> synthesis) {
    receiving_ = &library;
    synthesis_ = std::move(synthesis);
}

void AudioService::TakeArrivedClips() {
    if (!synthesis_) return;
    for (AudioClip& clip : synthesis_->Pump()) {
        // Keeps the old clip alive past Add, because Replace is given its address to identify it.
        const std::shared_ptr<const AudioClip> standIn = receiving_->Find(clip.name);
        // Copied first, since the move below may leave clip.name empty while Replace still needs
        // the name.
        const std::string name = clip.name;
        receiving_->Add(std::move(clip));
        if (standIn) output_->Replace(standIn.get(), receiving_->Find(name));
    }
    if (synthesis_->done()) synthesis_.reset();
}

std::shared_ptr<const AudioClip> AudioService::Clip(std::string_view name,
                                                    std::string_view who) const {
    if (name.empty()) {
        log_->Warning("Audio: " + std::string(who) + " has no clip set; playing silence");
        return nullptr;
    }
    auto clip = library_->Find(name);
    if (!clip) {
        log_->Warning("Audio: no clip named \"" + std::string(name) + "\" (asked by " +
                      std::string(who) + "); playing silence");
    }
    return clip;
}

void AudioService::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicBus();
}

void AudioService::SetMusicMuted(bool muted) {
    musicMuted_ = muted;
    ApplyMusicBus();
}

void AudioService::ApplyMusicBus() {
    // Mute leaves musicVolume_ alone: with volume 0.4, muting sends 0 and unmuting sends 0.4
    // again.
    output_->SetBusGain(AudioBus::Music, musicMuted_ ? 0.0f : musicVolume_);
}

void AudioService::RecordSound(std::string_view clip) {
    if (record_) record_->sounds.emplace_back(clip);
}

void AudioService::RecordMusic(std::string_view clip, bool playing) {
    if (record_) record_->music.push_back({{"clip", std::string(clip)}, {"playing", playing}});
}

}  // namespace teavora::audio
