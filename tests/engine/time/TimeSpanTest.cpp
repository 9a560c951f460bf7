/*
 * Checks how time spans are built, split into parts, calculated with, written as text and clamped
 * at their limits. A span is a signed count of ticks, 10,000 to the millisecond, and the expected
 * values follow from that. Results that do not fit are clamped with a warning, so the overflow
 * test counts log entries as well as values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TimeSpan.h"

using engine::TimeSpan;

namespace {

TEST(TimeSpan, ComponentsTruncateTowardZero) {
    // Five arguments run from days to milliseconds, three are hours, minutes and seconds, and a
    // single one is a count of ticks.
    TimeSpan span(1, 2, 3, 4, 567);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 567);
    TimeSpan negative = -span;
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -2);
    EXPECT_EQ(negative.Minutes(), -3);
    EXPECT_EQ(negative.Seconds(), -4);
    EXPECT_EQ(negative.Milliseconds(), -567);
    EXPECT_EQ(TimeSpan(36, 0, 0).Days(), 1);
    // A part holds only what the larger units leave over: 36 hours are 1 day and 12 hours.
    EXPECT_EQ(TimeSpan(36, 0, 0).Hours(), 12);
    EXPECT_EQ(TimeSpan(0, 0, 90).Minutes(), 1);
    // The sign stays on each part: -90 seconds split into -1 minute and -30 seconds, not -2
    // minutes and 30.
    EXPECT_EQ(TimeSpan(0, 0, -90).Seconds(), -30);
}

TEST(TimeSpan, TotalsAndFactories) {
    TimeSpan span = TimeSpan::FromHours(36);
    EXPECT_DOUBLE_EQ(span.TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 36);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 2160);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 129600);
    EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), 129'600'000);
    EXPECT_DOUBLE_EQ(TimeSpan(1).TotalMilliseconds(), 0.0001);

    // Exact to the tick, without the old rounding to whole milliseconds.
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.25).Ticks(), 2'500);
    EXPECT_EQ(TimeSpan::FromMilliseconds(-0.25).Ticks(), -2'500);
    EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan(0, 1, 30));
    EXPECT_EQ(TimeSpan::FromDays(-0.5), TimeSpan(-12, 0, 0));
    EXPECT_EQ(TimeSpan::FromTicks(42).Ticks(), 42);
    // Parts may exceed their usual range and carry over, so 1500 milliseconds become 1.5 seconds.
    EXPECT_EQ(TimeSpan(0, 0, 0, 0, 1500), TimeSpan::FromSeconds(1.5));
}

TEST(TimeSpan, Arithmetic) {
    TimeSpan a(1, 0, 0);
    TimeSpan b(0, 30, 0);
    EXPECT_EQ(a + b, TimeSpan(1, 30, 0));
    EXPECT_EQ(b - a, TimeSpan(0, -30, 0));
    EXPECT_EQ((b - a).Duration(), b);
    EXPECT_EQ(a * 2.5, TimeSpan(2, 30, 0));
    EXPECT_EQ(a / 4, TimeSpan(0, 15, 0));
    // Dividing by a span gives a plain ratio, while dividing by a number gives another span.
    EXPECT_DOUBLE_EQ(a / b, 2.0);
    EXPECT_LT(b, a);
    EXPECT_GT(a, TimeSpan::Zero);
    EXPECT_EQ(-TimeSpan::Zero, TimeSpan::Zero);
    TimeSpan sum;
    sum += a;
    sum -= b;
    EXPECT_EQ(sum, b);
}

TEST(TimeSpan, ConstantText) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // Days appear only when they are not zero, and so does the fraction, which then has seven
    // digits. MinValue lies one tick further from zero than MaxValue, so its text cannot be made
    // by negating the span first.
    const Case cases[] = {
        {TimeSpan::Zero, "00:00:00"},
        {TimeSpan(1, 2, 3), "01:02:03"},
        {TimeSpan(2, 3, 4, 5), "2.03:04:05"},
        {TimeSpan::FromMilliseconds(1500), "00:00:01.5000000"},
        {TimeSpan(1), "00:00:00.0000001"},
        {-TimeSpan(1, 2, 3, 4, 5), "-1.02:03:04.0050000"},
        {TimeSpan(0, 0, -30), "-00:00:30"},
        {TimeSpan::MaxValue, "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue, "-10675199.02:48:05.4775808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.span.ToString(), c.text);
}

TEST(TimeSpan, FormatPatterns) {
    TimeSpan span = TimeSpan(1, 2, 3, 4, 50);
    struct Case {
        const char* format;
        const char* text;
    };
    // "g" drops the fraction's trailing zeros and leaves the hours unpadded, while "G" keeps both
    // at full width. In custom patterns "fff" writes 050 for 50 ms where "FFF" writes 05, and
    // separators need a backslash or quotes.
    const Case cases[] = {
        {"c", "1.02:03:04.0500000"},
        {"g", "1:2:03:04.05"},
        {"G", "1:02:03:04.0500000"},
        {"hh\\:mm\\:ss", "02:03:04"},
        {"d'd 'h'h'", "1d 2h"},
        {"mm\\:ss\\.fff", "03:04.050"},
        {"ss\\.FFF", "04.05"},
        {"dd\\.hh", "01.02"},
        // Inside quotes a backslash takes the next character, as in date-time patterns.
        {"h'\\'h'", "2'h"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(span.ToString(c.format), c.text) << c.format;
    // With no whole days, "g" leaves out the day part.
    EXPECT_EQ(TimeSpan(0, 5, 7).ToString("g"), "0:05:07");
}

TEST(TimeSpan, OverflowIsLoggedAndClamped) {
    // The counts are static, so entries from earlier tests must go first. The seven operations
    // below then log one warning each.
    engine::Log::ClearCounts();
    EXPECT_EQ(TimeSpan::MaxValue + TimeSpan(1), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::MinValue - TimeSpan(1), TimeSpan::MinValue);
    EXPECT_EQ(-TimeSpan::MinValue, TimeSpan::MaxValue);
    // Converting a double that is too large for the integer type is undefined in C++, so the clamp
    // has to come before the conversion.
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::FromDays(-1e300), TimeSpan::MinValue);
    // NaN has no nearest limit and becomes zero, with a warning like the others.
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero);
    EXPECT_EQ(TimeSpan(1) * 1e300, TimeSpan::MaxValue);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 7);
}

}  // namespace
