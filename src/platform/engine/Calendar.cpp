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
    if (simulated_) {
        *simulated_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(seconds));
    }
}

Calendar::TimePoint Calendar::NowUtc() const {
    return simulated_ ? *simulated_ : std::chrono::system_clock::now();
}

std::string Calendar::LocalDateTimeText() const {
    return Format(NowUtc(), false, "%Y-%m-%d %H:%M:%S");
}

std::string Calendar::LocalDateText() const { return Format(NowUtc(), false, "%Y-%m-%d"); }

std::string Calendar::UtcDateTimeText(TimePoint t) const {
    return Format(t, true, "%Y-%m-%d %H:%M:%S");
}

std::optional<Calendar::TimePoint> Calendar::ParseLocal(std::string_view text) {
    std::tm tm{};
    int sec = 0;
    char sep = 0;
    char tail = 0;
    const std::string s(text);
    const int n = std::sscanf(s.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%c", &tm.tm_year, &tm.tm_mon,
                              &tm.tm_mday, &sep, &tm.tm_hour, &tm.tm_min, &sec, &tail);
    if (n < 6 || n > 7 || (sep != 'T' && sep != ' ')) return std::nullopt;
    if (tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 ||
        tm.tm_min > 59 || sec > 59 || tm.tm_hour < 0 || tm.tm_min < 0 || sec < 0) {
        return std::nullopt;
    }
    tm.tm_sec = sec;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    tm.tm_isdst = -1;
    const std::time_t tt = std::mktime(&tm);
    if (tt == static_cast<std::time_t>(-1)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(tt);
}

}  // namespace teavora::engine
