#pragma once
#include <cstddef>

namespace teavora::engine {

// The memory of routine frames (each C++20 coroutine's own state). A routine started every frame
// (the liquid's tilt step) would otherwise cost an allocation and a free each time: a frame that
// ends is kept, per thread and by its size rounded up to kSizeStep bytes, for the next routine
// of that size. At most kKeptPerSize frames of each size are kept; larger frames, and those
// beyond that, go straight back to the heap. Under AddressSanitizer a kept frame is poisoned
// until it is handed out again, so a routine touched after its end is still reported.
class RoutineFrames {
  public:
    static constexpr std::size_t kSizeStep = 64;
    static constexpr std::size_t kLargestKept = 1024;
    static constexpr std::size_t kKeptPerSize = 8;

    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
    // Frames kept on the calling thread now (for tests).
    static std::size_t keptCount() noexcept;
};

}  // namespace teavora::engine
