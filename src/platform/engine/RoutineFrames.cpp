#include "platform/engine/RoutineFrames.h"

#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TEAVORA_ROUTINE_FRAMES_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TEAVORA_ROUTINE_FRAMES_ASAN 1
#endif
#if defined(TEAVORA_ROUTINE_FRAMES_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace teavora::engine {

namespace {

constexpr std::size_t kSizes = RoutineFrames::kLargestKept / RoutineFrames::kSizeStep;

struct KeptFrame {
    KeptFrame* next;
};

void Poison([[maybe_unused]] void* frame, [[maybe_unused]] std::size_t size) {
#if defined(TEAVORA_ROUTINE_FRAMES_ASAN)
    ASAN_POISON_MEMORY_REGION(frame, size);
#endif
}
void Unpoison([[maybe_unused]] void* frame, [[maybe_unused]] std::size_t size) {
#if defined(TEAVORA_ROUTINE_FRAMES_ASAN)
    ASAN_UNPOISON_MEMORY_REGION(frame, size);
#endif
}

// One thread's kept frames, a list per size, returned to the heap when the thread ends.
struct Shelf {
    KeptFrame* first[kSizes] = {};
    std::size_t count[kSizes] = {};
    ~Shelf();
};

// Set once the thread's shelf is gone: a frame freed later still (by another thread-local's
// destructor) goes back to the heap.
thread_local bool shelfGone = false;
thread_local Shelf shelf;

// Sizes kSizeStep * (i + 1) share the list i.
std::size_t SizeIndex(std::size_t size) {
    return (size - 1) / RoutineFrames::kSizeStep;
}
std::size_t KeptSize(std::size_t index) {
    return (index + 1) * RoutineFrames::kSizeStep;
}

Shelf::~Shelf() {
    shelfGone = true;
    for (std::size_t i = 0; i < kSizes; ++i) {
        while (KeptFrame* f = first[i]) {
            Unpoison(f, KeptSize(i));
            first[i] = f->next;
            ::operator delete(f);
        }
        count[i] = 0;
    }
}

bool Kept(std::size_t size) {
    return size > 0 && size <= RoutineFrames::kLargestKept && !shelfGone;
}

}  // namespace

void* RoutineFrames::Allocate(std::size_t size) {
    if (!Kept(size)) return ::operator new(size);
    const std::size_t i = SizeIndex(size);
    Shelf& s = shelf;
    if (KeptFrame* f = s.first[i]) {
        Unpoison(f, KeptSize(i));
        s.first[i] = f->next;
        --s.count[i];
        return f;
    }
    // Made at the size of its list, so that any routine of that list may take it later.
    return ::operator new(KeptSize(i));
}

void RoutineFrames::Free(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (!Kept(size)) {
        ::operator delete(frame);
        return;
    }
    const std::size_t i = SizeIndex(size);
    Shelf& s = shelf;
    if (s.count[i] >= kKeptPerSize) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<KeptFrame*>(frame);
    f->next = s.first[i];
    s.first[i] = f;
    ++s.count[i];
    Poison(f, KeptSize(i));
}

std::size_t RoutineFrames::keptCount() noexcept {
    if (shelfGone) return 0;
    std::size_t n = 0;
    for (std::size_t c : shelf.count) n += c;
    return n;
}

}  // namespace teavora::engine
