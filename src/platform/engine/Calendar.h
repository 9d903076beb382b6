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

    // The years a date-time may name: the clock counts nanoseconds in 64 bits (up to 2262), and
    // the last year leaves decades of simulated running before that limit.
    static constexpr int kFirstYear = 1970;
    static constexpr int kLastYear = 2199;

    // Parses ISO 8601 local date-time "YYYY-MM-DDTHH:MM[:SS]" (or with a space) in the years
    // kFirstYear to kLastYear; nullopt if not (ParseError says why).
    static std::optional<TimePoint> ParseLocal(std::string_view text);
    // Why ParseLocal refuses `text`: "is not a local date-time (...)" or "is outside ...".
    static std::string ParseError(std::string_view text);

  private:
    std::optional<TimePoint> simulated_;
};

}  // namespace teavora::engine
