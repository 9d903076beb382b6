#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace teavora::audio {

// One named sound: mono float samples in [-1, 1] at `sampleRate`. A silent clip has no samples,
// only its length (`silentFrames`): it plays and ends like the real one where nothing is heard.
// Clips are immutable once built and shared (std::shared_ptr<const AudioClip>) between the library,
// the sources and the mixer, so a clip stays alive while any voice still plays it.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    std::size_t silentFrames = 0;  // the length of a silent clip (no samples)

    std::size_t frameCount() const { return samples.empty() ? silentFrames : samples.size(); }
    double duration() const {
        return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0;
    }
    bool empty() const { return frameCount() == 0; }
};

}  // namespace teavora::audio
