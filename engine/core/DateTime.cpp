/*
 * Does calendar arithmetic on a single count of ticks since 0001-01-01, converting to year, month
 * and day only when they are needed. Day numbers come from DaysFromCivil and go back through
 * ToCivil, both using years that start in March. Additions end in a range check, so results stop
 * at the ends of the calendar with a logged warning instead of overflowing. Kind and offset travel
 * with the value through arithmetic; only conversions and newly made Local values ask Clock for an
 * offset.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Days from 0000-03-01-based eras; the shift makes the leap day the last day of a year.
constexpr int64_t DaysFromEpochShift = 719'468;  // days from 0000-03-01 to 1970-01-01
constexpr int64_t DaysOfYearOne = -719'162;      // 0001-01-01 relative to 1970-01-01
constexpr int MaxOffsetMinutes = 14 * 60;

// Counts whole 400-year eras of 146,097 days, then the days within the era. For 1970-01-01 the
// March-based year is 1969: era 4, year 369 and day 306 of that year. This gives 135,080 days
// within the era, 719,468 in total, and 0 after the shift.
int64_t DaysSince1970(int64_t year, int month, int day) {
    // January and February belong to the year that began the March before.
    year -= month <= 2 ? 1 : 0;
    // Integer division rounds toward zero, so negative years are moved down first: -1 must fall in
    // era -1, not 0.
    int64_t era = (year >= 0 ? year : year - 399) / 400;
    int64_t yearOfEra = year - era * 400;
    // The formula yields the days before each month counted from March: 0 for March, 31 for April,
    // 61 for May.
    int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - DaysFromEpochShift;
}

int64_t ClampTicks(int64_t ticks, std::string_view what) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) {
        Log::Warningf("DateTime: {} is out of range; clamped", what);
        return ticks < 0 ? 0 : DateTime::MaxTicks;
    }
    return ticks;
}

int ClampOffset(int minutes) {
    if (minutes < -MaxOffsetMinutes || minutes > MaxOffsetMinutes) {
        Log::Warningf("DateTime: UTC offset of {} minutes is out of range; clamped", minutes);
        return minutes < 0 ? -MaxOffsetMinutes : MaxOffsetMinutes;
    }
    return minutes;
}

// A field out of range clears `ok` and yields 0. Second 60 is refused, so leap seconds cannot be
// expressed.
int64_t TimeTicks(int hour, int minute, int second, int millisecond, bool& ok) {
    ok = hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
         millisecond >= 0 && millisecond < 1000;
    if (!ok) return 0;
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

}  // namespace

const DateTime DateTime::MinValue{};
const DateTime DateTime::MaxValue = DateTime::Make(DateTime::MaxTicks, DateTimeKind::Unspecified, 0);
const DateTime DateTime::UnixEpoch = DateTime::Make(DateTime::UnixEpochTicks, DateTimeKind::Utc, 0);

// Returns days since 0001-01-01, which is day 0, or -1 for a date that does not exist. The range
// test comes first so that DaysInMonth is never asked about a bad month or year, which it would
// log.
int64_t DateTime::DaysFromCivil(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return -1;
    if (day > DaysInMonth(year, month)) return -1;
    return DaysSince1970(year, month, day) - DaysOfYearOne;
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

// A Local value takes the offset Clock reports now, not the one in force on the given date.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind) {
    int64_t days = DaysFromCivil(year, month, day);
    bool timeOk = false;
    int64_t time = TimeTicks(hour, minute, second, millisecond, timeOk);
    if (days < 0 || !timeOk) {
        Log::Errorf(
            "DateTime: invalid date-time {:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}; using the minimum", year,
            month, day, hour, minute, second, millisecond);
        // One bad field discards the whole value: 2023-02-30 12:00 becomes 0001-01-01 00:00.
        days = 0;
        time = 0;
    }
    *this = Make(days * TimeSpan::TicksPerDay + time, kind,
                 kind == DateTimeKind::Local ? Clock::OffsetMinutes() : 0);
}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
    return Make(ClampTicks(ticks, "tick count"), kind,
                kind == DateTimeKind::Local ? Clock::OffsetMinutes() : 0);
}

DateTime DateTime::FromTicksWithOffset(int64_t ticks, int offsetMinutes) {
    return Make(ClampTicks(ticks, "tick count"), DateTimeKind::Local, ClampOffset(offsetMinutes));
}

// Relabels without shifting: 12:00 Utc becomes 12:00 Local. A value already of that kind keeps its
// own offset.
DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) {
    if (value.kind == kind) return value;
    return Make(value.ticks, kind, kind == DateTimeKind::Local ? Clock::OffsetMinutes() : 0);
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t milliseconds) {
    constexpr int64_t maxMs = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    constexpr int64_t minMs = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    // Checked before the multiplication below, which could otherwise overflow.
    if (milliseconds > maxMs || milliseconds < minMs) {
        Log::Warningf("DateTime: {} ms since 1970 is out of range; clamped", milliseconds);
        milliseconds = milliseconds > maxMs ? maxMs : minMs;
    }
    return Make(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc, 0);
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
    int64_t utc = ToUniversalTime().ticks - UnixEpochTicks;
    // Floor division, so that times before 1970 round toward the past like a Unix clock.
    int64_t ms = utc / TimeSpan::TicksPerMillisecond;
    // One tick before 1970 divides to 0 with remainder -1, and so becomes -1 ms.
    if (utc % TimeSpan::TicksPerMillisecond < 0) ms--;
    return ms;
}

DateTime DateTime::Now() {
    return Clock::Now();
}
DateTime DateTime::UtcNow() {
    return Clock::UtcNow();
}
DateTime DateTime::Today() {
    return Clock::Today();
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || year < 1 || year > 9999) {
        Log::Errorf("DateTime: DaysInMonth({}, {}) is out of range", year, month);
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : lengths[month - 1];
}

// The reverse of DaysSince1970: finds the era, the year in it, then the month and day counted from
// March.
DateTime::Civil DateTime::ToCivil() const {
    int64_t z = ticks / TimeSpan::TicksPerDay + DaysOfYearOne + DaysFromEpochShift;
    int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    int64_t dayOfEra = z - era * 146'097;
    // Takes out the leap days so that each year counts 365. On the era's last day, 146,096, this
    // is 146,096 - 100 + 4 - 1 = 145,999, which gives year 399; a plain division by 365 would give
    // 400.
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula: day 30 gives 0 (March), day 31 gives 1 (April), and the next line
    // then makes it the 1st.
    int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    // Shifted months 10 and 11 are January and February, which is why the year gets its 1 back
    // below.
    int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

int DateTime::Year() const {
    return ToCivil().year;
}
int DateTime::Month() const {
    return ToCivil().month;
}
int DateTime::Day() const {
    return ToCivil().day;
}

engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    Civil c = ToCivil();
    return static_cast<int>(DaysFromCivil(c.year, c.month, c.day) - DaysFromCivil(c.year, 1, 1) + 1);
}

DateTime DateTime::Date() const {
    return Make(ticks - ticks % TimeSpan::TicksPerDay, kind, offsetMinutes);
}

DateTime DateTime::AddTicks(int64_t value) const {
    int64_t result;
    // On overflow a value just outside the range is used, so ClampTicks logs and clamps it like
    // any other sum that is too large or too small.
    if (__builtin_add_overflow(ticks, value, &result)) result = value > 0 ? MaxTicks + 1 : -1;
    return Make(ClampTicks(result, "sum"), kind, offsetMinutes);
}

namespace {

// Whole units are scaled exactly in integers; only the fraction goes through a double product.
int64_t UnitTicks(double value, int64_t ticksPerUnit, bool& ok) {
    // The extra 1 makes up for the truncated division. Anything beyond this is longer than the
    // whole calendar, and refusing it keeps the cast and product below within int64_t.
    double maxUnits = static_cast<double>(DateTime::MaxTicks / ticksPerUnit) + 1;
    ok = !std::isnan(value) && std::fabs(value) <= maxUnits;
    if (!ok) return 0;
    double integral = std::trunc(value);
    // Both parts have the sign of `value`: -1.5 days is -1 day and -0.5 day. Less than a tick is
    // dropped toward zero.
    return static_cast<int64_t>(integral) * ticksPerUnit +
           static_cast<int64_t>((value - integral) * static_cast<double>(ticksPerUnit));
}

}  // namespace

DateTime DateTime::AddUnits(double value, int64_t ticksPerUnit, std::string_view what) const {
    bool ok = false;
    int64_t delta = UnitTicks(value, ticksPerUnit, ok);
    if (!ok) {
        Log::Warningf("DateTime: {}({}) is out of range; ignored", what, value);
        // NaN has no direction to clamp in, so the date stays unchanged; other refused values go
        // to the end they point at.
        if (std::isnan(value)) return *this;
        return Make(value > 0 ? MaxTicks : 0, kind, offsetMinutes);
    }
    return AddTicks(delta);
}

DateTime DateTime::AddMilliseconds(double value) const {
    return AddUnits(value, TimeSpan::TicksPerMillisecond, "AddMilliseconds");
}
DateTime DateTime::AddSeconds(double value) const {
    return AddUnits(value, TimeSpan::TicksPerSecond, "AddSeconds");
}
DateTime DateTime::AddMinutes(double value) const {
    return AddUnits(value, TimeSpan::TicksPerMinute, "AddMinutes");
}
DateTime DateTime::AddHours(double value) const {
    return AddUnits(value, TimeSpan::TicksPerHour, "AddHours");
}
DateTime DateTime::AddDays(double value) const {
    return AddUnits(value, TimeSpan::TicksPerDay, "AddDays");
}

DateTime DateTime::AddMonths(int months) const {
    // 120,000 months are 10,000 years, more than the calendar holds, so the result is known
    // without computing it.
    if (months < -120'000 || months > 120'000) {
        Log::Warningf("DateTime: AddMonths({}) is out of range; clamped", months);
        return Make(months > 0 ? MaxTicks : 0, kind, offsetMinutes);
    }
    Civil c = ToCivil();
    // Months are numbered in one row from year 0. 2024-01-31 plus one month gives 24,289, which
    // splits into year 2024 and month 2.
    int64_t index = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
    // Rounds down for negative numbers, so -1 is December of year -1 and the month stays within 1
    // to 12.
    int64_t year = index >= 0 ? index / 12 : (index - 11) / 12;
    int month = static_cast<int>(index - year * 12) + 1;
    if (year < 1 || year > 9999) {
        Log::Warningf("DateTime: AddMonths({}) leaves the calendar; clamped", months);
        return Make(year < 1 ? 0 : MaxTicks, kind, offsetMinutes);
    }
    // A day the target month lacks becomes its last day, so 2024-01-31 plus one month is
    // 2024-02-29. The year must be checked before this, since DaysInMonth returns 0 outside the
    // calendar.
    int day = std::min(c.day, DaysInMonth(static_cast<int>(year), month));
    int64_t days = DaysFromCivil(static_cast<int>(year), month, day);
    return Make(days * TimeSpan::TicksPerDay + ticks % TimeSpan::TicksPerDay, kind, offsetMinutes);
}

DateTime DateTime::AddYears(int years) const {
    // Bounding the years first keeps the product with 12 within int. Leap days follow AddMonths:
    // 2024-02-29 plus one year is 2025-02-28.
    if (years < -10'000 || years > 10'000) {
        Log::Warningf("DateTime: AddYears({}) is out of range; clamped", years);
        return Make(years > 0 ? MaxTicks : 0, kind, offsetMinutes);
    }
    return AddMonths(years * 12);
}

DateTime operator-(DateTime a, TimeSpan b) {
    // The smallest int64_t has no positive counterpart, so it cannot be negated. Adding more than
    // the full range instead reaches the same clamped maximum.
    if (b.Ticks() == std::numeric_limits<int64_t>::min()) return a.AddTicks(DateTime::MaxTicks + 1);
    return a.AddTicks(-b.Ticks());
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    // A Local value uses the offset it carries, even if the clock's has changed since: 14:00 at
    // 120 minutes is 12:00 UTC. An Unspecified value is taken as local time at the clock's current
    // offset.
    int offset = kind == DateTimeKind::Local ? offsetMinutes : Clock::OffsetMinutes();
    return Make(ticks, DateTimeKind::Utc, 0).AddTicks(-offset * TimeSpan::TicksPerMinute);
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    // An Unspecified value is read as UTC here, while ToUniversalTime reads it as local, so either
    // conversion shifts it.
    int offset = Clock::OffsetMinutes();
    return Make(ticks, DateTimeKind::Local, offset).AddTicks(offset * TimeSpan::TicksPerMinute);
}

}  // namespace engine
