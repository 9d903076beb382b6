#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace teavora::engine {

// The calendar clock for what the game dates (daily limits, throttling ends). The desktop game
// follows the machine's clock; a headless run starts it at a given local date-time and moves it
// with the simulated frames, so runs repeat exactly.
class Calendar {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Follow the machine's clock.
    void UseSystemClock() { simulated_.reset(); }
    // Simulate: start at `start` and move only with Advance.
    void Simulate(TimePoint start) { simulated_ = start; }
    void Advance(double seconds);
    bool simulated() const { return simulated_.has_value(); }

    TimePoint NowUtc() const;
    // Local date-time text "YYYY-MM-DD HH:MM:SS" and the local date "YYYY-MM-DD".
    std::string LocalDateTimeText() const;
    std::string LocalDateText() const;
    std::string UtcDateTimeText(TimePoint t) const;

    // Parses ISO 8601 local date-time "YYYY-MM-DDTHH:MM[:SS]" (or with a space); nullopt if not.
    static std::optional<TimePoint> ParseLocal(std::string_view text);

  private:
    std::optional<TimePoint> simulated_;
};

}  // namespace teavora::engine
