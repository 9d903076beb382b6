/*
 * Hands out pieces in order from shared 32 KiB blocks, starting a new one when the next piece does
 * not fit. With a fence, every allocation takes the slow path here, which unpoisons only the bytes
 * asked for.
 */
#include "platform/engine/SceneMemory.h"

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace teavora::engine {

SceneMemory::~SceneMemory() {
    // Poison marks stick to the addresses, so they are lifted before the heap takes the bytes
    // back.
    for (Block& block : blocks_) ASAN_UNPOISON_MEMORY_REGION(block.bytes.get(), block.size);
}

void* SceneMemory::AllocateSlowly(std::size_t size, std::size_t align) {
    const std::size_t need = size + kFence;
    if (need > kBlockBytes) {  // a piece too big to share a block
        // next_ is left alone, so the shared block goes on filling afterwards.
        void* own = NewBlock(need);
        ASAN_UNPOISON_MEMORY_REGION(own, size);
        return own;
    }
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(next_);
    // With next_ at address 20 and align 8 the pad is 4; the outer % turns a pad of 8 into 0 when
    // next_ is already aligned.
    const std::size_t pad = (align - at % align) % align;
    if (!next_ || pad + need > static_cast<std::size_t>(end_ - next_)) {
        next_ = static_cast<std::byte*>(NewBlock(kBlockBytes));
        end_ = next_ + kBlockBytes;
        return AllocateSlowly(size, align);  // a new block is aligned for anything
    }
    std::byte* start = next_ + pad;
    next_ = start + need;
    ASAN_UNPOISON_MEMORY_REGION(start, size);
    return start;
}

void* SceneMemory::NewBlock(std::size_t size) {
    blocks_.push_back({std::unique_ptr<std::byte[]>(new std::byte[size]), size});
    std::byte* bytes = blocks_.back().bytes.get();
    ASAN_POISON_MEMORY_REGION(bytes, size);
    return bytes;
}

void SceneMemory::Retire(void* start, std::size_t size) {
    ASAN_POISON_MEMORY_REGION(start, size);
}

}  // namespace teavora::engine
