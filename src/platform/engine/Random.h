#pragma once
#include <cstdint>
#include <random>

namespace teavora::engine {

// The scene's seeded random numbers: the same seed gives the same sequence on every machine.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    // Uniform in [min, max], both ends inclusive.
    float Range(float min, float max) {
        const double unit =
            static_cast<double>(engine_()) / static_cast<double>(std::mt19937_64::max());
        return static_cast<float>(min + (max - min) * unit);
    }
    // Uniform integer in [min, max).
    int Range(int min, int max) {
        if (max <= min) return min;
        return min + static_cast<int>(engine_() % static_cast<std::uint64_t>(max - min));
    }

  private:
    std::mt19937_64 engine_;
};

}  // namespace teavora::engine
