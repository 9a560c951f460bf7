/*
 * Turns stored time texts into intervals up to now, shifted times and a new-day check. ParseTime
 * is the one gate for those texts and throws when parsing fails; Since builds on it for the three
 * interval methods. FormateTime stands apart and reads a millisecond count.
 */
#include "core/TimeTools.h"

#include <charconv>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace {
engine::DateTime ParseTime(std::string_view text) {
    auto parsed = engine::DateTime::Parse(text);
    if (!parsed)
        throw std::invalid_argument("String '" + std::string(text) +
                                    "' was not recognized as a valid DateTime.");
    return *parsed;
}

engine::TimeSpan Since(std::string_view oldTime) {
    return engine::Clock::Now() - ParseTime(oldTime);
}
}  // namespace

std::string TimeTools::GetCurrentTime() const {
    return engine::Clock::Now().ToString();
}

int64_t TimeTools::GetInterval(std::string_view oldTime) const {
    return static_cast<int64_t>(Since(oldTime).TotalSeconds());
}

int64_t TimeTools::GetIntervalMinutes(std::string_view oldTime) const {
    // The cast cuts toward zero: 90 seconds ago gives 1, and a time 30 seconds ahead gives 0, not
    // -1.
    return static_cast<int64_t>(Since(oldTime).TotalMinutes());
}

int64_t TimeTools::GetIntervalDays(std::string_view oldTime) const {
    return static_cast<int64_t>(Since(oldTime).TotalDays());
}

bool TimeTools::IsShowDailyReport(std::string_view oldTime) const {
    engine::DateTime old = ParseTime(oldTime);
    engine::DateTime now = engine::Clock::Now();
    engine::TimeSpan span = now - old;
    engine::Log::Info(std::to_string(span.Days()) + "时间" + engine::text::FormatNumber(span.TotalDays()));
    // The day-of-month test catches a midnight crossed within 24 hours: 23:50 to 00:10 is only
    // twenty minutes, yet gives true.
    return span.Days() >= 1 || now.Day() != old.Day();
}

std::string TimeTools::AddTimeBySeconds(std::string_view oldTime, double seconds) const {
    return ParseTime(oldTime).AddSeconds(seconds).ToString();
}

std::string TimeTools::FormateTime(std::string_view times) const {
    int64_t ms = 0;
    auto result = std::from_chars(times.data(), times.data() + times.size(), ms);
    // The number must fill the whole text, so blanks, trailing characters or a value beyond 64
    // bits throw.
    if (result.ec != std::errc() || result.ptr != times.data() + times.size())
        throw std::invalid_argument("Input string was not in a correct format: '" + std::string(times) + "'");
    return engine::DateTime::FromUnixTimeMilliseconds(ms).ToLocalTime().ToString("yyyy-MM-dd HH:mm:ss");
}
