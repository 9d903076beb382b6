#include "platform/engine/Calendar.h"

#include <cstdio>
#include <ctime>

namespace teavora::engine {
namespace {

std::string Format(std::chrono::system_clock::time_point t, bool utc, const char* pattern) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    if (utc) {
        gmtime_r(&tt, &tm);
    } else {
        localtime_r(&tt, &tm);
    }
    char buf[64];
    std::strftime(buf, sizeof buf, pattern, &tm);
    return buf;
}

}  // namespace

void Calendar::Advance(double seconds) {
    if (!simulated_ || !(seconds > 0)) return;
    // Saturates at the clock's end rather than wrap into the past.
    using Duration = std::chrono::system_clock::duration;
    const double room = std::chrono::duration<double>(TimePoint::max() - *simulated_).count();
    if (seconds >= room) {
        *simulated_ = TimePoint::max();
        return;
    }
    *simulated_ += std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds));
}

Calendar::TimePoint Calendar::NowUtc() const {
    return simulated_ ? *simulated_ : std::chrono::system_clock::now();
}

std::string Calendar::LocalDateTimeText() const {
    return Format(NowUtc(), false, "%Y-%m-%d %H:%M:%S");
}

std::string Calendar::LocalDateText() const {
    return Format(NowUtc(), false, "%Y-%m-%d");
}

std::string Calendar::UtcDateTimeText(TimePoint t) const {
    return Format(t, true, "%Y-%m-%d %H:%M:%S");
}

std::optional<Calendar::TimePoint> Calendar::ParseLocal(std::string_view text) {
    // Exactly "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" ('T' or a space): every field has all
    // its digits, nothing leads or trails, and the date must exist (no 31 April, no 29 February
    // outside leap years) rather than roll over into the next month.
    constexpr std::size_t kWithoutSeconds = 16;
    constexpr std::size_t kWithSeconds = 19;
    if (text.size() != kWithoutSeconds && text.size() != kWithSeconds) return std::nullopt;
    auto number = [&](std::size_t at, std::size_t digits) {
        int value = 0;
        for (std::size_t i = at; i < at + digits; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const bool withSeconds = text.size() == kWithSeconds;
    if (text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
        text[13] != ':' || (withSeconds && text[16] != ':')) {
        return std::nullopt;
    }
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2);
    const int sec = withSeconds ? number(17, 2) : 0;
    constexpr int kDaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || sec < 0 || sec > 59) {
        return std::nullopt;
    }
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > kDaysIn[month - 1] + (month == 2 && leap ? 1 : 0)) return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = sec;
    tm.tm_isdst = -1;
    // -1 is also a valid second (1969-12-31T23:59:59 UTC); mktime marks a real failure by
    // leaving the fields it fills untouched.
    constexpr int kUntouched = -1;
    tm.tm_wday = kUntouched;
    const std::time_t tt = std::mktime(&tm);
    if (tt == static_cast<std::time_t>(-1) && tm.tm_wday == kUntouched) return std::nullopt;
    return std::chrono::system_clock::from_time_t(tt);
}

std::string Calendar::ParseError(std::string_view text) {
    constexpr std::size_t kYearDigits = 4;
    const std::string shape = "is not a local date-time (YYYY-MM-DDTHH:MM[:SS])";
    if (text.size() < kYearDigits) return shape;
    int year = 0;
    for (std::size_t i = 0; i < kYearDigits; ++i) {
        if (text[i] < '0' || text[i] > '9') return shape;
        year = year * 10 + (text[i] - '0');
    }
    if (year >= kFirstYear && year <= kLastYear) return shape;
    // Well formed but for the year (checked with one that is allowed): say which years are.
    constexpr const char* kAllowedLeapYear = "2000";
    std::string inRange(text);
    inRange.replace(0, kYearDigits, kAllowedLeapYear);
    if (!ParseLocal(inRange)) return shape;
    return "is outside the calendar's years (" + std::to_string(kFirstYear) + " to " +
           std::to_string(kLastYear) + ")";
}

}  // namespace teavora::engine
