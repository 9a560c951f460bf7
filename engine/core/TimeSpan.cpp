/*
 * Builds, combines and prints time spans held as one signed 64-bit tick count. Double inputs,
 * scaling and division all pass through FromDoubleTicks, which turns NaN into zero and clamps what
 * does not fit; integer arithmetic checks for overflow itself and ends in the same Clamped helper.
 * Printing splits the magnitude into days down to sub-second ticks, then writes a fixed layout or
 * hands a custom pattern to pattern::Walk.
 */
#include "engine/core/TimeSpan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/PatternText.h"

namespace engine {
namespace {

constexpr int64_t MaxTicks = std::numeric_limits<int64_t>::max();
constexpr int64_t MinTicks = std::numeric_limits<int64_t>::min();

// `positive` is the sign the true result would have had, and so picks the end of the range.
TimeSpan Clamped(bool positive, std::string_view what) {
    Log::Warningf("TimeSpan: {} overflows; clamped", what);
    return positive ? TimeSpan::MaxValue : TimeSpan::MinValue;
}

TimeSpan FromUnits(double value, int64_t ticksPerUnit, std::string_view what) {
    // NaN is caught here so that the warning names the factory called; infinite and oversized
    // values are left to FromDoubleTicks. For example, 1.5 seconds gives 1.5 * 10,000,000 =
    // 15,000,000 ticks.
    if (std::isnan(value)) {
        Log::Warningf("TimeSpan: {} of NaN; using zero", what);
        return TimeSpan::Zero;
    }
    return TimeSpan::FromDoubleTicks(value * static_cast<double>(ticksPerUnit));
}

void AppendPadded(std::string& out, int64_t value, int width) {
    std::string digits = std::to_string(value);
    // The width is a minimum: 5 at width 2 gives "05", while 123 stays "123". Comparing first
    // keeps the unsigned subtraction from wrapping.
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

// Appends `count` fraction digits (1..7) of the sub-second ticks; with `trim`, trailing zeros are dropped.
void AppendFraction(std::string& out, int64_t fractionTicks, int count, bool trim) {
    // The ticks must be below one second, so at most 7 digits. 500,000 ticks become "0500000"; a
    // count of 3 cuts that to "050" without rounding, and trim leaves "05".
    std::string digits = std::to_string(fractionTicks);
    digits.insert(0, 7 - digits.size(), '0');
    digits.resize(count);
    if (trim) {
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
    }
    out += digits;
}

}  // namespace

// The tick constructor is constexpr, so these three are set before any dynamic initializer runs
// and can be used from other static objects.
const TimeSpan TimeSpan::Zero{0};
const TimeSpan TimeSpan::MaxValue{MaxTicks};
const TimeSpan TimeSpan::MinValue{MinTicks};

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

// Parts may be negative or exceed their usual range, as they are simply summed: 90 minutes carries
// into 1 hour 30. 1 day 2:03:04.005 totals 93,784,005 ms.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Every part fits in an int, so the millisecond total fits comfortably in 64 bits before scaling.
    int64_t totalMs =
        (((static_cast<int64_t>(days) * 24 + hours) * 60 + minutes) * 60 + seconds) * 1000 + milliseconds;
    // Tested before scaling, because the multiplication below would overflow first; a total that
    // passes can be multiplied without leaving 64 bits.
    if (totalMs > MaxTicks / TicksPerMillisecond || totalMs < MinTicks / TicksPerMillisecond) {
        *this = Clamped(totalMs > 0, "constructor");
        return;
    }
    ticks = totalMs * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromDoubleTicks(double value) {
    // NaN fails both range comparisons below and would reach the integer cast, which is undefined
    // for it.
    if (std::isnan(value)) {
        Log::Warning("TimeSpan: NaN ticks; using zero");
        return Zero;
    }
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (value >= 9223372036854775808.0) return Clamped(true, "value");
    // Strictly less, because -2^63 itself is a valid tick count.
    if (value < -9223372036854775808.0) return Clamped(false, "value");
    return TimeSpan(static_cast<int64_t>(value));
}

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return FromUnits(value, TicksPerMillisecond, "FromMilliseconds");
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return FromUnits(value, TicksPerSecond, "FromSeconds");
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return FromUnits(value, TicksPerMinute, "FromMinutes");
}
TimeSpan TimeSpan::FromHours(double value) {
    return FromUnits(value, TicksPerHour, "FromHours");
}
TimeSpan TimeSpan::FromDays(double value) {
    return FromUnits(value, TicksPerDay, "FromDays");
}

TimeSpan TimeSpan::Duration() const {
    return ticks < 0 ? -*this : *this;
}

TimeSpan TimeSpan::operator-() const {
    // The lowest value has no positive counterpart in 64 bits, so its negation, and with it
    // Duration(), gives MaxValue.
    if (ticks == MinTicks) return Clamped(true, "negation");
    return TimeSpan(-ticks);
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    int64_t result;
    // A sum overflows only when both operands have the same sign, so the sign of b tells the
    // direction.
    if (__builtin_add_overflow(a.ticks, b.ticks, &result)) return Clamped(b.ticks > 0, "addition");
    return TimeSpan(result);
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    int64_t result;
    // Subtracting a negative b can only overflow upward, and a positive b only downward.
    if (__builtin_sub_overflow(a.ticks, b.ticks, &result)) return Clamped(b.ticks < 0, "subtraction");
    return TimeSpan(result);
}

TimeSpan operator*(TimeSpan a, double factor) {
    // Rounds to the nearest tick before FromDoubleTicks truncates: 3 ticks * 0.5 = 1.5 gives 2,
    // not 1.
    return TimeSpan::FromDoubleTicks(std::round(static_cast<double>(a.ticks) * factor));
}

TimeSpan operator/(TimeSpan a, double divisor) {
    // A zero divisor gives an infinity, which clamps, or NaN for a zero span, which becomes zero.
    return TimeSpan::FromDoubleTicks(std::round(static_cast<double>(a.ticks) / divisor));
}

std::string TimeSpan::ToString() const {
    return ToString("c");
}

std::string TimeSpan::ToString(std::string_view format) const {
    // Work on the magnitude as unsigned so that MinValue has one too.
    uint64_t magnitude = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    // 937,840,050,000 ticks split into 1 day, 2 h, 3 min, 4 s and a fraction of 50,000: "c" prints
    // 1.02:03:04.0050000, "g" prints 1:2:03:04.005.
    auto days = static_cast<int64_t>(magnitude / TicksPerDay);
    auto hours = static_cast<int64_t>(magnitude / TicksPerHour % 24);
    auto minutes = static_cast<int64_t>(magnitude / TicksPerMinute % 60);
    auto seconds = static_cast<int64_t>(magnitude / TicksPerSecond % 60);
    auto fraction = static_cast<int64_t>(magnitude % TicksPerSecond);

    std::string out;
    if (format.empty() || format == "c" || format == "t" || format == "T") {
        if (ticks < 0) out += '-';
        if (days != 0) {
            out += std::to_string(days);
            out += '.';
        }
        AppendPadded(out, hours, 2);
        out += ':';
        AppendPadded(out, minutes, 2);
        out += ':';
        AppendPadded(out, seconds, 2);
        if (fraction != 0) {
            out += '.';
            AppendFraction(out, fraction, 7, false);
        }
        return out;
    }
    if (format == "g" || format == "G") {
        bool general = format == "G";
        if (ticks < 0) out += '-';
        if (days != 0 || general) {
            out += std::to_string(days);
            out += ':';
        }
        AppendPadded(out, hours, general ? 2 : 1);
        out += ':';
        AppendPadded(out, minutes, 2);
        out += ':';
        AppendPadded(out, seconds, 2);
        // "g" trims zeros, so it writes the point only for a nonzero fraction, which leaves at
        // least one digit after it.
        if (general || fraction != 0) {
            out += '.';
            AppendFraction(out, fraction, 7, !general);
        }
        return out;
    }

    // Custom pattern: the sign is never written; a pattern that wants one quotes it.
    auto field = [&](char c, size_t run) -> size_t {
        switch (c) {
            case 'd':
                // The run length is the minimum number of digits, up to 8: "ddd" prints 1 day as
                // 001. Hours, minutes and seconds stop at two.
                AppendPadded(out, days, static_cast<int>(std::min<size_t>(run, 8)));
                return run;
            case 'h':
                AppendPadded(out, hours, run >= 2 ? 2 : 1);
                return run;
            case 'm':
                AppendPadded(out, minutes, run >= 2 ? 2 : 1);
                return run;
            case 's':
                AppendPadded(out, seconds, run >= 2 ? 2 : 1);
                return run;
            case 'f':
            case 'F':
                AppendFraction(out, fraction, static_cast<int>(std::min<size_t>(run, 7)), c == 'F');
                return run;
            default:
                return pattern::kNotAField;
        }
    };
    pattern::Walk(format, field, [&](std::string_view text) {
        out += text;
        return true;
    });
    return out;
}

}  // namespace engine
