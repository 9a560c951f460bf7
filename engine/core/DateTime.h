#pragma once
// A calendar date and time of day in ticks of 100 ns since 0001-01-01T00:00:00 (proleptic Gregorian),
// plus a kind. A Local value also carries the UTC offset it was taken with, so that its ISO 8601 text can
// show it ("2024-05-01T10:20:30.1234567+08:00"). Comparisons and differences use the ticks alone and
// ignore kind and offset. Local values made from parts or converted from UTC take the clock's current
// offset (engine::Clock), not a per-date time-zone rule.
//
// Texts use the invariant culture: the default text is "MM/dd/yyyy HH:mm:ss", month and day names are
// English. Out-of-range arguments and results are logged and clamped, never thrown.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
  public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999
    // Ticks of 1970-01-01T00:00:00.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // The never-set value 0001-01-01T00:00:00 (Unspecified).
    static const DateTime MinValue;
    static const DateTime MaxValue;
    // 1970-01-01T00:00:00 UTC.
    static const DateTime UnixEpoch;

    constexpr DateTime() = default;
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // A Local value with the given UTC offset in minutes.
    static DateTime FromTicksWithOffset(int64_t ticks, int offsetMinutes);
    // The same ticks with another kind (a Local result takes the clock's offset).
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind);
    // Milliseconds since 1970-01-01 UTC as a Utc value, and back.
    static DateTime FromUnixTimeMilliseconds(int64_t milliseconds);
    int64_t ToUnixTimeMilliseconds() const;

    // Shortcuts for Clock::Now / UtcNow / Today.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();

    static bool IsLeapYear(int year);
    // 0 (and a log line) for a month outside 1..12 or a year outside 1..9999.
    static int DaysInMonth(int year, int month);

    int64_t Ticks() const { return ticks; }
    DateTimeKind Kind() const { return kind; }
    // The UTC offset of a Local value in minutes; 0 for the other kinds.
    int OffsetMinutes() const { return offsetMinutes; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks / TimeSpan::TicksPerMillisecond % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    // Midnight of the same day, same kind and offset.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }

    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime Subtract(TimeSpan span) const { return *this - span; }
    DateTime AddTicks(int64_t value) const;
    // The double versions are exact to the tick, the part below one tick dropped toward zero.
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is clamped to the length of the target month (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks - b.ticks); }
    friend DateTime operator-(DateTime a, TimeSpan b);
    friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

    friend bool operator==(DateTime a, DateTime b) { return a.ticks == b.ticks; }
    friend auto operator<=>(DateTime a, DateTime b) { return a.ticks <=> b.ticks; }

    // Local -> minus its offset; Unspecified is taken as local time with the clock's offset.
    DateTime ToUniversalTime() const;
    // Utc and Unspecified (taken as UTC) -> plus the clock's current offset.
    DateTime ToLocalTime() const;

    // ISO 8601: "yyyy-MM-ddTHH:mm:ss[.fffffff]" with trailing fraction zeros removed, then "Z" for Utc,
    // "+hh:mm" / "-hh:mm" for Local and nothing for Unspecified.
    std::string ToIsoString() const;
    // Accepts "yyyy-MM-dd", optionally followed by 'T' or ' ' and "HH:mm[:ss[.f...]]", then optionally "Z"
    // (Utc) or an offset "+hh:mm", "+hhmm", "+hh" (Local with that offset). Nullopt on bad text.
    static std::optional<DateTime> ParseIso(std::string_view text);

    // The default text "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // A custom pattern (y..yyyyy, M..MMMM, d..dddd, H, HH, h, hh, m, mm, s, ss, f..fffffff, F..FFFFFFF,
    // t, tt, z, zz, zzz, K, ':' '/', quoted literals, '\' escapes, '%' for one-letter patterns) or a
    // standard one-letter pattern (d D f F g G m M o O r R s t T u y Y).
    std::string ToString(std::string_view format) const;
    // The default text ("M/d/yyyy[ H:mm[:ss[.f...]]][ AM|PM]"), "yyyy/M/d[ ...]" or any ISO form above.
    static std::optional<DateTime> Parse(std::string_view text);
    // Reads exactly the given custom pattern (the numeric letters, tt, K/zzz, literals); nullopt on mismatch.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format);

    // Days since 0001-01-01 of a valid date; -1 when the date is invalid.
    static int64_t DaysFromCivil(int year, int month, int day);

  private:
    struct Civil {
        int year, month, day;
    };
    Civil ToCivil() const;
    DateTime AddUnits(double value, int64_t ticksPerUnit, std::string_view what) const;
    static constexpr DateTime Make(int64_t ticks, DateTimeKind kind, int offsetMinutes) {
        DateTime result;
        result.ticks = ticks;
        result.kind = kind;
        result.offsetMinutes = static_cast<int16_t>(kind == DateTimeKind::Local ? offsetMinutes : 0);
        return result;
    }

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
    int16_t offsetMinutes = 0;
};

}  // namespace engine
