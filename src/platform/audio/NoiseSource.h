#pragma once
#include <cstdint>

namespace teavora::audio {

// White noise from a fixed seed (xorshift32), so every synthesised clip comes out the same on
// every run and machine.
struct NoiseSource {
    explicit NoiseSource(std::uint32_t seed) : state(seed ? seed : 1u) {}

    std::uint32_t NextBits() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Uniform in [-1, 1].
    float Next() { return static_cast<float>(NextBits() / 4294967295.0 * 2.0 - 1.0); }
    // Uniform in [lo, hi].
    double Range(double lo, double hi) { return lo + (hi - lo) * (NextBits() / 4294967295.0); }

    std::uint32_t state;
};

}  // namespace teavora::audio
