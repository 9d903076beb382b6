#pragma once
#include <string>
#include <vector>

namespace teavora::audio {

// One named sound: mono float samples in [-1, 1] at `sampleRate`. Clips are immutable once
// built and shared (std::shared_ptr<const AudioClip>) between the library, the sources and the
// mixer, so a clip stays alive while any voice still plays it.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    double duration() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
    bool empty() const { return samples.empty(); }
};

}  // namespace teavora::audio
