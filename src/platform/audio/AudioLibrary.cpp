#include "platform/audio/AudioLibrary.h"

#include <algorithm>

#include "platform/audio/EffectSynth.h"
#include "platform/audio/MusicSynth.h"

namespace teavora::audio {

std::vector<AudioLibrary::Recipe> AudioLibrary::Recipes() {
    return {
        {kButtonClick, EffectSynth::ButtonClick},
        {kMusic, MusicSynth::Music},
        {kPop, EffectSynth::Pop},
        {kDropWater, EffectSynth::DropWater},
        {kPourTea, EffectSynth::PourTea},
        {kSipStraw, EffectSynth::SipStraw},
        {kDrinkAhh, EffectSynth::DrinkAhh},
        {kSuccess, EffectSynth::Success},
        {kShake, EffectSynth::Shake},
    };
}

AudioLibrary AudioLibrary::Synthesised() {
    // In the library's own order (the silent set's): recipes fill their places.
    AudioLibrary library = Silent();
    for (const Recipe& r : Recipes()) library.Add(r.make());
    return library;
}

AudioLibrary AudioLibrary::Silent() {
    const std::pair<std::string_view, double> lengths[] = {
        {kDropWater, EffectSynth::kDropWaterSeconds},
        {kDrinkAhh, EffectSynth::kDrinkAhhSeconds},
        {kPourTea, EffectSynth::kPourTeaSeconds},
        {kSipStraw, EffectSynth::kSipStrawSeconds},
        {kButtonClick, EffectSynth::kButtonClickSeconds},
        {kPop, EffectSynth::kPopSeconds},
        {kSuccess, EffectSynth::kSuccessSeconds},
        {kShake, EffectSynth::kShakeSeconds},
        {kMusic, MusicSynth::kSeconds},
    };
    AudioLibrary library;
    for (const auto& [name, seconds] : lengths) {
        AudioClip clip{std::string(name), kSampleRate, {}};
        // As the synthesisers round a length to whole samples.
        clip.silentFrames = static_cast<std::size_t>(seconds * kSampleRate + 0.5);
        library.Add(std::move(clip));
    }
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
