#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>

namespace teavora::engine {

// Whether the thing deferred work points at is still there. The thing (a scene object, a service,
// a simulated SDK object) owns a Lifetime; work handed to a queue, a delay or an SDK captures a
// Handle and runs only while the handle is alive. A handle dies when its Lifetime is destroyed,
// or when the owner starts over with Renew() (a banner loading again drops the load before it):
// handles taken before the renewal stay dead, those taken after live.
//
// Handles are copied and checked from any thread; the Lifetime itself belongs to its owner's
// thread (renewed and destroyed there). The shared state behind the handles is made when the
// first one is taken, on whichever thread: most scene objects never hand one out, and cost no
// allocation for it. Once made, taking a handle is one atomic load and a reference count: no
// lock and no system call (a once-flag wakes waiters through the kernel each time it is set).
class Lifetime {
  public:
    class Handle {
      public:
        Handle() = default;  // not of anything: never alive
        bool alive() const {
            const std::shared_ptr<const std::atomic<std::uint64_t>> life = life_.lock();
            return life && life->load() == version_;
        }
        explicit operator bool() const { return alive(); }

      private:
        friend class Lifetime;
        Handle(std::weak_ptr<const std::atomic<std::uint64_t>> life, std::uint64_t version)
            : life_(std::move(life)), version_(version) {}

        std::weak_ptr<const std::atomic<std::uint64_t>> life_;
        std::uint64_t version_ = 0;
    };

    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    Handle handle() const {
        const std::shared_ptr<std::atomic<std::uint64_t>>& life = Life();
        return Handle(life, life->load());
    }
    // Ends every handle taken so far; the owner lives on under new handles.
    void Renew() { Life()->fetch_add(1); }

  private:
    enum State : int { kUnmade, kMaking, kMade };

    const std::shared_ptr<std::atomic<std::uint64_t>>& Life() const {
        if (state_.load(std::memory_order_acquire) != kMade) Make();
        return life_;
    }
    // The first handle's thread makes the shared state; one that comes at the same moment waits
    // the few instructions that takes.
    void Make() const;

    mutable std::atomic<int> state_{kUnmade};
    mutable std::shared_ptr<std::atomic<std::uint64_t>> life_;  // set once, while kMaking
};

// `f` wrapped to run (with whatever arguments it is called with) only while `handle` is alive:
// for callbacks given to an SDK or a queue that may outlive the one who asked.
template <class F>
auto WhileAlive(Lifetime::Handle handle, F f) {
    return [handle = std::move(handle), f = std::move(f)](auto&&... args) mutable {
        if (handle) f(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace teavora::engine
