/*
 * Checks a static clock that can be frozen at a moment, shifted, given a UTC offset and returned
 * to system time. The tests change that state, then read the same moment back as local time, UTC
 * and date. The state outlives a test, so the fixture resets it afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"

using engine::Clock;
using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

namespace {

class ClockTest : public testing::Test {
  protected:
    // Runs even when an assertion has ended the test early, so a frozen time cannot leak into the
    // next test.
    void TearDown() override { Clock::Reset(); }
};

TEST_F(ClockTest, SetFreezesLocalTimeWithItsOffset) {
    // The offset in the value becomes the clock's own: +08:00 gives 480 minutes, and UTC is eight
    // hours earlier, 02:20:30.5.
    Clock::Set(DateTime::ParseIso("2024-05-01T10:20:30.5+08:00").value());
    EXPECT_TRUE(Clock::IsFrozen());
    DateTime now = Clock::Now();
    EXPECT_EQ(now.ToIsoString(), "2024-05-01T10:20:30.5+08:00");
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    EXPECT_EQ(Clock::UtcNow().ToIsoString(), "2024-05-01T02:20:30.5Z");
    EXPECT_EQ(Clock::Today().ToIsoString(), "2024-05-01T00:00:00+08:00");
    EXPECT_EQ(DateTime::Now(), now);
    EXPECT_EQ(Clock::OffsetMinutes(), 480);
}

TEST_F(ClockTest, AdvanceMovesTheFrozenClockAcrossMidnight) {
    Clock::SetOffsetMinutes(-330);
    // The offset has to be set first, since it decides which moment this is: 23:00 at -05:30 is
    // 04:30 UTC the next day.
    Clock::Set(DateTime(2024, 5, 1, 23, 0, 0));  // Unspecified: local time at the set offset
    EXPECT_EQ(Clock::UtcNow().ToIsoString(), "2024-05-02T04:30:00Z");
    Clock::Advance(TimeSpan(1, 30, 0));
    EXPECT_EQ(Clock::Now().ToIsoString(), "2024-05-02T00:30:00-05:30");
    EXPECT_EQ(Clock::Today(), DateTime(2024, 5, 2));
    Clock::Advance(TimeSpan(-2, 0, 0, 0));
    EXPECT_EQ(Clock::Now().ToIsoString(), "2024-04-30T00:30:00-05:30");
}

TEST_F(ClockTest, OffsetChangesTheLocalTimeOfTheSameMoment) {
    Clock::Set(DateTime(2024, 5, 1, 12, 0, 0, DateTimeKind::Utc));
    Clock::SetOffsetMinutes(9 * 60);
    EXPECT_EQ(Clock::Now().ToIsoString(), "2024-05-01T21:00:00+09:00");
    Clock::SetOffsetMinutes(0);
    EXPECT_EQ(Clock::Now().ToIsoString(), "2024-05-01T12:00:00+00:00");
    // Offsets are limited to 14 hours, so 99 hours becomes 840 minutes.
    Clock::SetOffsetMinutes(99 * 60);
    EXPECT_EQ(Clock::OffsetMinutes(), 14 * 60);
}

TEST_F(ClockTest, ResetReturnsToTheSystemClock) {
    Clock::Set(DateTime(2001, 1, 1, DateTimeKind::Utc));
    Clock::SetOffsetMinutes(123);
    Clock::Reset();
    EXPECT_FALSE(Clock::IsFrozen());
    EXPECT_EQ(Clock::OffsetMinutes(), Clock::SystemOffsetMinutes());
    // Reading the system clock on both sides bounds the value without assuming how long the calls
    // take.
    int64_t before = Clock::SystemUtcTicks();
    int64_t now = Clock::UtcNow().Ticks();
    int64_t after = Clock::SystemUtcTicks();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    DateTime local = Clock::Now();
    EXPECT_EQ(local.OffsetMinutes(), Clock::SystemOffsetMinutes());
    EXPECT_GT(local.Year(), 2020);
}

TEST_F(ClockTest, AdvanceShiftsTheRunningClock) {
    // With no Set before it, Advance shifts the clock against system time and leaves it running.
    Clock::Advance(TimeSpan(3, 0, 0, 0));
    EXPECT_FALSE(Clock::IsFrozen());
    int64_t ahead = Clock::UtcNow().Ticks() - Clock::SystemUtcTicks();
    EXPECT_GT(ahead, TimeSpan(2, 23, 0, 0).Ticks());
    EXPECT_LE(ahead, TimeSpan(3, 0, 0, 0).Ticks());
}

}  // namespace
