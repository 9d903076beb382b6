#include "platform/audio/AudioLibrary.h"

#include <algorithm>

#include "platform/audio/ClipTools.h"
#include "platform/audio/EffectSynth.h"
#include "platform/audio/MusicSynth.h"

namespace teavora::audio {

namespace {

// Every synthesised clip, once: its name, its length and its maker. The order is the synthesis
// order, the one the clips are wanted in once the game runs (the tap's click and the music
// first), and the library's; a silent stand-in takes its length from here.
struct ClipEntry {
    std::string_view name;
    double seconds;
    AudioClip (*make)();
};
constexpr ClipEntry kClips[] = {
    {AudioLibrary::kButtonClick, EffectSynth::kButtonClickSeconds, EffectSynth::ButtonClick},
    {AudioLibrary::kMusic, MusicSynth::kSeconds, MusicSynth::Music},
    {AudioLibrary::kPop, EffectSynth::kPopSeconds, EffectSynth::Pop},
    {AudioLibrary::kDropWater, EffectSynth::kDropWaterSeconds, EffectSynth::DropWater},
    {AudioLibrary::kPourTea, EffectSynth::kPourTeaSeconds, EffectSynth::PourTea},
    {AudioLibrary::kSipStraw, EffectSynth::kSipStrawSeconds, EffectSynth::SipStraw},
    {AudioLibrary::kDrinkAhh, EffectSynth::kDrinkAhhSeconds, EffectSynth::DrinkAhh},
    {AudioLibrary::kSuccess, EffectSynth::kSuccessSeconds, EffectSynth::Success},
    {AudioLibrary::kShake, EffectSynth::kShakeSeconds, EffectSynth::Shake},
};

}  // namespace

std::vector<AudioLibrary::Recipe> AudioLibrary::Recipes() {
    std::vector<Recipe> recipes;
    for (const ClipEntry& entry : kClips) recipes.push_back({entry.name, entry.make});
    return recipes;
}

AudioLibrary AudioLibrary::Synthesised() {
    AudioLibrary library;
    for (const ClipEntry& entry : kClips) library.Add(entry.make());
    return library;
}

AudioLibrary AudioLibrary::Silent() {
    AudioLibrary library;
    for (const ClipEntry& entry : kClips) {
        AudioClip clip{std::string(entry.name), kSampleRate, {}};
        clip.silentFrames = ClipTools::SamplesFor(entry.seconds);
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
