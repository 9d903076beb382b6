#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace teavora::ads {

// One event of an ad SDK (loaded, paid, closed, ...). Handlers run in the order they were added,
// on the main thread, when the network raises the event. Raising walks a copy of the handler list,
// so a handler may add handlers or drop the very ad that raised the event: every handler that was
// subscribed when the event was raised still runs.
template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(const Args&...)>;

    void Add(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
    }
    AdEvent& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    void Clear() { handlers_.clear(); }
    std::size_t handlerCount() const { return handlers_.size(); }

    // Called by the network that owns the event, never by the game.
    void Raise(const Args&... args) const {
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& handler : snapshot) handler(args...);
    }

  private:
    std::vector<Handler> handlers_;
};

}  // namespace teavora::ads
