#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace teavora::engine {

// Wall-clock times of frames, summed up as percentiles: how long the window's frames take, or
// a headless run's. Add each frame's time; Summary describes those added since the last Reset.
class FrameTimeStats {
  public:
    void Add(double seconds) { times_.push_back(seconds); }
    std::size_t count() const { return times_.size(); }
    // The time that `share` (0..1) of the frames took at most, in seconds; 0 with no frames.
    double Percentile(double share) const;
    // "N frames: p50 A ms, p90 B ms, p99 C ms, max D ms".
    std::string Summary() const;
    void Reset() { times_.clear(); }

  private:
    std::vector<double> times_;
};

}  // namespace teavora::engine
