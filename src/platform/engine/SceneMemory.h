#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace teavora::engine {

// Memory for the objects and behaviours a scene is built with before it loads. Nearly all of
// them live exactly as long as the scene, so they are handed out in order from a few large
// blocks, which all go back in one step with the scene: a game's thousand-odd small allocations
// and frees are spared. One destroyed early (Scene::Destroy) still runs its destructor at once;
// only its bytes wait for the scene. What is made once the scene runs takes the heap as usual;
// only the child and behaviour lists of the objects built here go on growing here, each at most
// to twice its longest length, so a long game does not grow this memory.
//
// Under AddressSanitizer every piece is fenced by poisoned bytes and a piece given back early is
// poisoned, so a stale pointer or an overrun is reported as it would be on the heap.
class SceneMemory {
  public:
    SceneMemory() = default;
    SceneMemory(const SceneMemory&) = delete;
    SceneMemory& operator=(const SceneMemory&) = delete;
    ~SceneMemory();

    // `size` bytes aligned to `align` (a power of two, at most alignof(std::max_align_t)),
    // valid until this memory goes.
    void* Allocate(std::size_t size, std::size_t align) {
        if constexpr (kFence == 0) {
            const std::size_t pad = (0 - reinterpret_cast<std::uintptr_t>(next_)) & (align - 1);
            if (next_ && pad + size <= static_cast<std::size_t>(end_ - next_)) {
                std::byte* start = next_ + pad;
                next_ = start + size;
                return start;
            }
        }
        return AllocateSlowly(size, align);
    }
    // The piece at `start` (from Allocate, `size` bytes) is no longer in use.
    static void Retire(void* start, std::size_t size);

    // For the lists of an object that lives here: its storage comes from `memory` (and grows
    // there, at most to twice the list's longest length over the game), or from the heap when
    // `memory` is null.
    template <class T>
    struct Allocator {
        using value_type = T;
        SceneMemory* memory = nullptr;

        Allocator() = default;
        explicit Allocator(SceneMemory* from) : memory(from) {}
        template <class U>
        Allocator(const Allocator<U>& other) : memory(other.memory) {}
        T* allocate(std::size_t n) {
            if (!memory) return std::allocator<T>().allocate(n);
            return static_cast<T*>(memory->Allocate(n * sizeof(T), alignof(T)));
        }
        void deallocate(T* p, std::size_t n) {
            if (!memory) return std::allocator<T>().deallocate(p, n);
            Retire(p, n * sizeof(T));
        }
        template <class U>
        bool operator==(const Allocator<U>& other) const {
            return memory == other.memory;
        }
    };

  private:
    // Under AddressSanitizer, poisoned bytes after each piece (its granule is 8 bytes).
#if defined(__SANITIZE_ADDRESS__)
    static constexpr std::size_t kFence = 16;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr std::size_t kFence = 16;
#else
    static constexpr std::size_t kFence = 0;
#endif
#else
    static constexpr std::size_t kFence = 0;
#endif
    void* AllocateSlowly(std::size_t size, std::size_t align);  // a new block, or fenced
    // Small enough to come from the heap's own arena rather than a mapping of its own.
    static constexpr std::size_t kBlockBytes = 32 * 1024;
    struct Block {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t size;
    };
    // A fresh block of `size` bytes, all poisoned under AddressSanitizer.
    void* NewBlock(std::size_t size);
    std::vector<Block> blocks_;
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
};

}  // namespace teavora::engine
