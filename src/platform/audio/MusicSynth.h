#pragma once
#include "platform/audio/AudioClip.h"

namespace teavora::audio {

// The background music: a cheerful, seamlessly looping 32-second piece in C major at 120 beats
// per minute, sixteen bars over a I-V-vi-IV progression, with a marimba melody, plucked
// arpeggios, a soft pad, bass and light percussion. Notes are rendered once per pitch and length
// and mixed in as copies, which keeps the whole piece quick to build.
class MusicSynth {
  public:
    static constexpr double kBeatsPerMinute = 120;
    static constexpr int kBars = 16;
    static constexpr int kStepsPerBar = 16;  // sixteenth notes
    static constexpr double kSecondsPerStep = 60.0 / kBeatsPerMinute / 4;
    static constexpr double kSeconds = kBars * kStepsPerBar * kSecondsPerStep;

    static AudioClip Music();
};

}  // namespace teavora::audio
