#pragma once
#include <cstddef>
#include <vector>

namespace teavora::audio {

// Finishing steps shared by the synthesised clips.
class ClipTools {
  public:
    // How many samples last `seconds` at the library's sample rate, rounded to the nearest: the
    // length of every synthesised clip and of its silent stand-in.
    static std::size_t SamplesFor(double seconds);
    // Scales the samples so the loudest one reaches `peak` (a silent buffer stays silent).
    static void Normalise(std::vector<float>& samples, float peak);
    // Fades the first and last `fadeSamples` in and out, so a one-shot starts and ends at rest.
    static void FadeEdges(std::vector<float>& samples, std::size_t fadeSamples);
    // Turns a rendering of `loopLength + crossfade` samples into a seamless loop of `loopLength`:
    // the tail beyond the loop is cross-faded (equal power) into the start.
    static void MakeLoop(std::vector<float>& samples, std::size_t loopLength,
                         std::size_t crossfade);
    // Adds `note` into `mix` at `offset` times `gain`, wrapping past the end to the start (for
    // music that loops: a note's tail rings on into the next repetition).
    static void AddWrapped(std::vector<float>& mix, const std::vector<float>& note,
                           std::size_t offset, float gain);
};

}  // namespace teavora::audio
