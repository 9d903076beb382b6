/*
 * Allocates the shared version counter on first use, a compare-exchange picking the one thread
 * that does it.
 */
#include "platform/engine/Lifetime.h"

#include <thread>

namespace teavora::engine {

void Lifetime::Make() const {
    for (;;) {
        // Reset on each pass, since a failed exchange overwrites it with the state found.
        int state = kUnmade;
        if (state_.compare_exchange_strong(state, kMaking, std::memory_order_acquire)) {
            try {
                life_ = std::make_shared<std::atomic<std::uint64_t>>(0);
            } catch (...) {
                state_.store(kUnmade, std::memory_order_release);  // the next handle tries again
                throw;
            }
            // Publishes life_: a thread that acquires kMade sees the finished pointer.
            state_.store(kMade, std::memory_order_release);
            return;
        }
        if (state == kMade) return;
        std::this_thread::yield();  // another thread is making it
    }
}

}  // namespace teavora::engine
