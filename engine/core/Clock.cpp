/*
 * Works out the current moment and UTC offset from one shared state guarded by a mutex. The moment
 * is the frozen one when there is one, otherwise the system clock plus a shift; the offset is the
 * fixed one or the system's. Ticks are held in UTC throughout, and Now adds the offset only on
 * reading. The setters change that state, and Reset empties it.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int MaxOffsetMinutes = 14 * 60;

struct ClockState {
    std::recursive_mutex mutex;  // a log listener may read the clock while it logs
    std::optional<int64_t> frozenUtcTicks;
    std::optional<int> offsetMinutes;
    int64_t shiftTicks = 0;  // added to the running system clock
};

ClockState& State() {
    static ClockState state;
    return state;
}

// Clamps without logging, unlike the tick check in DateTime.
int64_t ClampUtc(int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

// The caller holds the mutex. A frozen moment is returned as it is, without the shift.
int64_t CurrentUtcTicks(ClockState& s) {
    if (s.frozenUtcTicks) return *s.frozenUtcTicks;
    return ClampUtc(Clock::SystemUtcTicks() + s.shiftTicks);
}

int CurrentOffset(ClockState& s) {
    return s.offsetMinutes ? *s.offsetMinutes : Clock::SystemOffsetMinutes();
}

}  // namespace

int64_t Clock::SystemUtcTicks() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    // One tick is 100 ns, ten million to the second.
    auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime::UnixEpochTicks + sinceEpoch.count();
}

int Clock::SystemOffsetMinutes() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return 0;
    // tm_gmtoff is in seconds and includes daylight saving: 19800 gives 330 minutes.
    return static_cast<int>(local.tm_gmtoff / 60);
}

DateTime Clock::Now() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int offset = CurrentOffset(s);
    // Near either end of the calendar the offset could push local time out of range, so the sum is
    // clamped again.
    int64_t local = ClampUtc(CurrentUtcTicks(s) + offset * TimeSpan::TicksPerMinute);
    return DateTime::FromTicksWithOffset(local, offset);
}

DateTime Clock::UtcNow() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return DateTime::FromTicks(CurrentUtcTicks(s), DateTimeKind::Utc);
}

DateTime Clock::Today() {
    return Now().Date();
}

int Clock::OffsetMinutes() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return CurrentOffset(s);
}

void Clock::Set(DateTime now) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    switch (now.Kind()) {
        case DateTimeKind::Utc:
            s.frozenUtcTicks = now.Ticks();
            break;
        case DateTimeKind::Local:
            s.offsetMinutes = now.OffsetMinutes();
            // Local 12:00 with an offset of 120 freezes 10:00 UTC; Now adds the 120 back and shows
            // 12:00.
            s.frozenUtcTicks = ClampUtc(now.Ticks() - now.OffsetMinutes() * TimeSpan::TicksPerMinute);
            break;
        case DateTimeKind::Unspecified:
            // Only the moment is fixed here. If no offset was set, Now keeps following the
            // system's.
            s.frozenUtcTicks = ClampUtc(now.Ticks() - CurrentOffset(s) * TimeSpan::TicksPerMinute);
            break;
    }
    s.shiftTicks = 0;
}

void Clock::SetOffsetMinutes(int minutes) {
    if (minutes < -MaxOffsetMinutes || minutes > MaxOffsetMinutes) {
        Log::Warningf("Clock: UTC offset of {} minutes is out of range; clamped", minutes);
        minutes = minutes < 0 ? -MaxOffsetMinutes : MaxOffsetMinutes;
    }
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.offsetMinutes = minutes;
}

void Clock::Advance(TimeSpan span) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.frozenUtcTicks) {
        // Going through DateTime clamps the result to the calendar. That can log while the mutex
        // is held, which is why it has to be recursive.
        s.frozenUtcTicks = DateTime::FromTicks(*s.frozenUtcTicks, DateTimeKind::Utc).Add(span).Ticks();
    } else {
        // Kept within the calendar's range so that the sum with the system time cannot overflow.
        int64_t shift = (TimeSpan(s.shiftTicks) + span).Ticks();
        s.shiftTicks = shift > DateTime::MaxTicks
                           ? DateTime::MaxTicks
                           : (shift < -DateTime::MaxTicks ? -DateTime::MaxTicks : shift);
    }
}

void Clock::Reset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.frozenUtcTicks.reset();
    s.offsetMinutes.reset();
    s.shiftTicks = 0;
}

bool Clock::IsFrozen() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.frozenUtcTicks.has_value();
}

}  // namespace engine
