#pragma once
#include "platform/audio/AudioClip.h"

namespace teavora::audio {

// The game's short sound effects, built sample by sample. Each builder is deterministic (fixed
// noise seeds) and returns a mono clip at AudioLibrary::kSampleRate, peak-normalised below 1.
class EffectSynth {
  public:
    static constexpr double kDropWaterSeconds = 0.35;
    static constexpr double kDrinkAhhSeconds = 1.2;
    static constexpr double kPourTeaSeconds = 2.0;   // loop length
    static constexpr double kSipStrawSeconds = 1.6;  // loop length
    static constexpr double kButtonClickSeconds = 0.08;
    static constexpr double kPopSeconds = 0.15;
    static constexpr double kSuccessSeconds = 1.4;
    static constexpr double kShakeSeconds = 0.6;

    // A drop falling into tea: a bubble "bloop" rising in pitch, then a smaller second drip.
    static AudioClip DropWater();
    // A satisfied "ahh": a voiced vowel through formant filters, its pitch falling as it fades.
    static AudioClip DrinkAhh();
    // A stream of tea into the cup, with small bubbles; loops seamlessly.
    static AudioClip PourTea();
    // Slurping through a wide straw: gurgling air and liquid; loops seamlessly.
    static AudioClip SipStraw();
    static AudioClip ButtonClick();
    static AudioClip Pop();
    // A rising bell arpeggio that settles on a major chord.
    static AudioClip Success();
    // Pearls and ice rattling in a shaken cup, back and forth.
    static AudioClip Shake();
};

}  // namespace teavora::audio
