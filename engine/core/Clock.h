#pragma once
// The process-wide wall clock for dates. It reads the system clock and the system time zone's current UTC
// offset unless a test has fixed the time (Set), the offset (SetOffsetMinutes) or moved the clock
// (Advance). Nothing else in the engine reads the wall clock for dates. Safe to call from any thread.
#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

namespace engine {

class Clock {
  public:
    // The local date-time, a Local value carrying the current UTC offset.
    static DateTime Now();
    static DateTime UtcNow();
    // Midnight of Now().
    static DateTime Today();
    // The UTC offset of local time in minutes (east of UTC positive).
    static int OffsetMinutes();

    // Freezes the clock at this moment. A Local value also fixes the offset to its own; an Unspecified
    // value is taken as local time with the current offset; a Utc value fixes only the moment.
    static void Set(DateTime now);
    // Fixes the UTC offset (clamped to +-14 h); the moment still follows the system clock unless Set.
    static void SetOffsetMinutes(int minutes);
    // Moves the clock on (or back); works on a frozen clock and on the running system clock.
    static void Advance(TimeSpan span);
    // Back to the system clock and time zone.
    static void Reset();
    // True while Set has frozen the clock.
    static bool IsFrozen();

    // The system clock and time zone, ignoring any test setting.
    static int64_t SystemUtcTicks();
    static int SystemOffsetMinutes();
};

}  // namespace engine
