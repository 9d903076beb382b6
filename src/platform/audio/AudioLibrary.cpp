#include "platform/audio/AudioLibrary.h"

#include <algorithm>

#include "platform/audio/EffectSynth.h"
#include "platform/audio/MusicSynth.h"

namespace teavora::audio {

AudioLibrary AudioLibrary::Synthesised() {
    AudioLibrary library;
    library.Add(EffectSynth::DropWater());
    library.Add(EffectSynth::DrinkAhh());
    library.Add(EffectSynth::PourTea());
    library.Add(EffectSynth::SipStraw());
    library.Add(EffectSynth::ButtonClick());
    library.Add(EffectSynth::Pop());
    library.Add(EffectSynth::Success());
    library.Add(EffectSynth::Shake());
    library.Add(MusicSynth::Music());
    return library;
}

void AudioLibrary::Add(AudioClip clip) {
    auto shared = std::make_shared<const AudioClip>(std::move(clip));
    auto same = std::find_if(clips_.begin(), clips_.end(),
                             [&](const auto& c) { return c->name == shared->name; });
    if (same != clips_.end()) {
        *same = std::move(shared);
    } else {
        clips_.push_back(std::move(shared));
    }
}

std::shared_ptr<const AudioClip> AudioLibrary::Find(std::string_view name) const {
    for (const auto& c : clips_) {
        if (c->name == name) return c;
    }
    return nullptr;
}

}  // namespace teavora::audio
