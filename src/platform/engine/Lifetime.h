#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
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
// first one is taken: most scene objects never hand one out, and cost no allocation for it.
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
    // Made once, whichever thread takes the first handle.
    const std::shared_ptr<std::atomic<std::uint64_t>>& Life() const {
        std::call_once(made_, [this] { life_ = std::make_shared<std::atomic<std::uint64_t>>(0); });
        return life_;
    }

    mutable std::once_flag made_;
    mutable std::shared_ptr<std::atomic<std::uint64_t>> life_;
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
