/*
 * Covers DateTime from construction and parsing through formatting, calendar arithmetic and
 * conversion between UTC and local time. A value is a count of ticks, ten million to the second,
 * together with a kind and an offset in minutes, and many checks take these through a path and
 * back, such as value to text to value. Failures show in two ways: parsing returns nullopt, while
 * constructors and arithmetic log and return a fallback or clamped value. Because equality looks
 * at ticks alone, tests that care about kind or offset check them separately or compare ISO text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

using engine::Clock;
using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

namespace {

// Local values made from parts take the clock's offset; pin it so that the tests do not depend on the
// machine's time zone.
class DateTimeTest : public testing::Test {
  protected:
    void SetUp() override { Clock::SetOffsetMinutes(8 * 60); }
    // The pinned offset is static state, so without this it would carry over into other tests of
    // the process.
    void TearDown() override { Clock::Reset(); }
};

// Builds a value with a fraction finer than the whole seconds given: 1234567 ticks are 0.1234567 s
// and 5000000 are half a second. AddTicks keeps the kind, so the result still has the one passed
// in.
DateTime At(int y, int mo, int d, int h, int mi, int s, int64_t fractionTicks, DateTimeKind kind) {
    return DateTime(y, mo, d, h, mi, s, kind).AddTicks(fractionTicks);
}

TEST_F(DateTimeTest, IsoTextShowsKindOffsetAndTrimmedFraction) {
    struct Case {
        DateTime value;
        const char* text;
    };
    // The ending shows the kind: Z for Utc, an offset for Local, nothing for Unspecified. Trailing
    // zeros of the fraction are dropped, so 1200 ticks, 0.0001200 s, become .00012, and a zero
    // fraction loses its point too. The first two rows pass bare ticks with an explicit offset, so
    // the pinned clock has no part in them.
    const Case cases[] = {
        {DateTime::FromTicksWithOffset(At(2024, 5, 1, 10, 20, 30, 1234567, DateTimeKind::Unspecified).Ticks(),
                                       480),
         "2024-05-01T10:20:30.1234567+08:00"},
        {DateTime::FromTicksWithOffset(At(2024, 5, 1, 10, 20, 30, 5000000, DateTimeKind::Unspecified).Ticks(),
                                       -330),
         "2024-05-01T10:20:30.5-05:30"},
        {At(2024, 5, 1, 10, 20, 30, 0, DateTimeKind::Local), "2024-05-01T10:20:30+08:00"},
        {At(2024, 12, 31, 23, 59, 59, 1234567, DateTimeKind::Utc), "2024-12-31T23:59:59.1234567Z"},
        {At(2024, 2, 29, 0, 0, 0, 0, DateTimeKind::Utc), "2024-02-29T00:00:00Z"},
        {At(2024, 5, 1, 8, 0, 0, 1200, DateTimeKind::Unspecified), "2024-05-01T08:00:00.00012"},
        {DateTime::MinValue, "0001-01-01T00:00:00"},
        {DateTime(), "0001-01-01T00:00:00"},
        {DateTime::MaxValue, "9999-12-31T23:59:59.9999999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToIsoString(), c.text);
        auto parsed = DateTime::ParseIso(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->Ticks(), c.value.Ticks()) << c.text;
        // Comparing the two values with == would not notice a lost kind or offset, so both are
        // checked on their own.
        EXPECT_EQ(parsed->Kind(), c.value.Kind()) << c.text;
        EXPECT_EQ(parsed->OffsetMinutes(), c.value.OffsetMinutes()) << c.text;
        EXPECT_EQ(parsed->ToIsoString(), c.text);
    }
}

TEST_F(DateTimeTest, ParseIsoAcceptsOtherSpellings) {
    struct Case {
        const char* text;
        const char* iso;
    };
    // Digits beyond the seventh are cut, not rounded: .123456789 gives .1234567, where rounding
    // would give .1234568. Missing time parts count as zero, and an offset may leave out its colon
    // or its minutes.
    const Case cases[] = {
        {"2024-05-01 10:20:30", "2024-05-01T10:20:30"},  // the backend's form
        {"2024-05-01", "2024-05-01T00:00:00"},
        {"2024-05-01T10:20", "2024-05-01T10:20:00"},
        {"2024-05-01T10:20:30.123456789", "2024-05-01T10:20:30.1234567"},
        {"2024-05-01T10:20:30+0800", "2024-05-01T10:20:30+08:00"},
        {"2024-05-01T10:20:30-03", "2024-05-01T10:20:30-03:00"},
        {"2024-05-01 10:20:30z", "2024-05-01T10:20:30Z"},
    };
    for (const auto& c : cases) {
        auto parsed = DateTime::ParseIso(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->ToIsoString(), c.iso) << c.text;
    }
}

TEST_F(DateTimeTest, BadTextGivesNullopt) {
    // The list mixes wrong shapes with well-shaped but impossible values, such as 29 February in a
    // common year, 31 April, hour 24 and an offset past 14 hours. Text left over after a complete
    // value also fails, so a valid beginning is not enough.
    const char* bad[] = {"",
                         "2024",
                         "2024-5-1",
                         "2024-13-01",
                         "2023-02-29",
                         "2024-04-31T00:00:00",
                         "2024-05-01T24:00:00",
                         "2024-05-01T10:60:00",
                         "2024-05-01T10:20:61",
                         "2024-05-01T10:20:30.",
                         "2024-05-01T10:20:30+15:00",
                         "2024-05-01T10:20:30+08:",
                         "2024-05-01T10:20:30Zjunk",
                         "0000-01-01",
                         "hello",
                         "05/01/2024 10:20"};
    for (const char* text : bad) {
        EXPECT_FALSE(DateTime::ParseIso(text).has_value()) << text;
    }
    // Parse reads slashed dates with the month first, so 13/01/2024 asks for month 13. An hour of
    // 13 contradicts the PM after it.
    for (const char* text : {"", "13/01/2024", "02/30/2024 10:00:00", "05/01/2024 13:00:00 PM", "05-01-2024",
                             "05/01/2024 10:20:30 xx"}) {
        EXPECT_FALSE(DateTime::Parse(text).has_value()) << text;
    }
}

TEST_F(DateTimeTest, DefaultTextAndCustomPatterns) {
    // The fraction of 1230000 ticks is 0.123 s, which ends in zeros at seven digits and so tells f
    // from F below.
    DateTime value = At(2024, 5, 1, 14, 5, 9, 1230000, DateTimeKind::Local);
    EXPECT_EQ(value.ToString(), "05/01/2024 14:05:09");
    struct Case {
        const char* format;
        const char* text;
    };
    // A single letter alone is a standard format, so "d" gives the whole date, and "%d" is the way
    // to ask for just the day number. f keeps trailing zeros and F drops them. "r" is written in
    // GMT, so 14:05 at +08:00 becomes 06:05. Quotes and backslashes make letters literal. y and yy
    // give the last two digits of the year, and yyyyy pads to five.
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2024-05-01 14:05:09"},
        {"yyyy/MM/dd", "2024/05/01"},
        {"HH:mm", "14:05"},
        {"MM/dd/yyyy HH:mm:ss", "05/01/2024 14:05:09"},
        {"yyyyMMdd", "20240501"},
        {"dd", "01"},
        {"MM", "05"},
        {"ss", "09"},
        {"fff", "123"},
        {"fffffff", "1230000"},
        {"FFFFFFF", "123"},
        {"s.FFF", "9.123"},
        {"y yy yyyyy", "24 24 02024"},
        {"M/d H:m:s", "5/1 14:5:9"},
        {"h hh tt t", "2 02 PM P"},
        {"ddd dddd MMM MMMM", "Wed Wednesday May May"},
        {"zzz zz z K", "+08:00 +08 +8 +08:00"},
        {"'Day' dd \"of\" MM", "Day 01 of 05"},
        {"\\d\\a\\y d", "day 1"},
        {"%d", "1"},
        {"s", "2024-05-01T14:05:09"},
        {"o", "2024-05-01T14:05:09.1230000+08:00"},
        {"d", "05/01/2024"},
        {"t", "14:05"},
        {"D", "Wednesday, 01 May 2024"},
        {"r", "Wed, 01 May 2024 06:05:09 GMT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(value.ToString(c.format), c.text) << c.format;
    // An empty optional fraction takes its separator with it.
    EXPECT_EQ(At(2024, 5, 1, 0, 0, 9, 0, DateTimeKind::Utc).ToString("ss.FFF K"), "09 Z");
    // Hour 0 is written as 12 on the twelve-hour clock.
    EXPECT_EQ(DateTime(2024, 5, 1, 0, 30, 0).ToString("hh:mm tt"), "12:30 AM");
}

TEST_F(DateTimeTest, ParseReadsTheDefaultTextAndIsoForms) {
    DateTime value = At(2024, 5, 1, 14, 5, 9, 0, DateTimeKind::Unspecified);
    // Five spellings of the same time, among them one without leading zeros and with PM, where 2
    // becomes 14, and one with spaces around it.
    for (const std::string& text :
         {value.ToString(), value.ToIsoString(), std::string("5/1/2024 2:05:09 PM"),
          std::string("2024/05/01 14:05:09"), std::string(" 05/01/2024 14:05:09 ")}) {
        auto parsed = DateTime::Parse(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        // The ISO and default texts carry no offset here, and this comparison would not show a
        // difference in kind.
        EXPECT_EQ(*parsed, value) << text;
        EXPECT_EQ(parsed->ToString(), value.ToString()) << text;
    }
    auto dateOnly = DateTime::Parse("05/01/2024");
    ASSERT_TRUE(dateOnly.has_value());
    // A date without a time means midnight, which is what Date() leaves of the full value.
    EXPECT_EQ(*dateOnly, value.Date());
    auto withOffset = DateTime::Parse("2024-05-01T14:05:09-05:30");
    ASSERT_TRUE(withOffset.has_value());
    EXPECT_EQ(withOffset->Kind(), DateTimeKind::Local);
    // The offset comes from the text, -(5 * 60 + 30), and not from the pinned clock, which would
    // give 480.
    EXPECT_EQ(withOffset->OffsetMinutes(), -330);
}

TEST_F(DateTimeTest, ParseExactFollowsThePattern) {
    auto a = DateTime::ParseExact("20240501", "yyyyMMdd");
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(*a, DateTime(2024, 5, 1));
    auto b = DateTime::ParseExact("2024-05-01 14:05:09.123", "yyyy-MM-dd HH:mm:ss.fff");
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->Ticks(), At(2024, 5, 1, 14, 5, 9, 1230000, DateTimeKind::Unspecified).Ticks());
    // The pattern alone decides the order, so 01/05 is 1 May here, while Parse would read the
    // month first. The two-digit year 24 becomes 2024, tt turns 02 into 14, and zzz makes the
    // value Local.
    auto c = DateTime::ParseExact("01/05/24 02:05 PM +08:00", "dd/MM/yy hh:mm tt zzz");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->ToIsoString(), "2024-05-01T14:05:00+08:00");
    EXPECT_FALSE(DateTime::ParseExact("2024-05-01", "yyyyMMdd").has_value());
    // The pattern must use up the whole text; a single character left over fails the parse.
    EXPECT_FALSE(DateTime::ParseExact("20240501x", "yyyyMMdd").has_value());
    // Matching the pattern is not enough, as the digits must also name a real day.
    EXPECT_FALSE(DateTime::ParseExact("20240230", "yyyyMMdd").has_value());
}

TEST_F(DateTimeTest, CalendarParts) {
    DateTime value = At(2024, 5, 1, 13, 45, 30, 1234567, DateTimeKind::Utc);
    EXPECT_EQ(value.Year(), 2024);
    EXPECT_EQ(value.Month(), 5);
    EXPECT_EQ(value.Day(), 1);
    EXPECT_EQ(value.Hour(), 13);
    EXPECT_EQ(value.Minute(), 45);
    EXPECT_EQ(value.Second(), 30);
    EXPECT_EQ(value.Millisecond(), 123);
    EXPECT_EQ(value.DayOfWeek(), DayOfWeek::Wednesday);
    // January to April of a leap year have 31 + 29 + 31 + 30 = 121 days, so 1 May is day 122.
    EXPECT_EQ(value.DayOfYear(), 122);
    // A TimeSpan made from one number counts ticks, unlike the one made from hours, minutes and
    // seconds beside it.
    EXPECT_EQ(value.TimeOfDay(), TimeSpan(13, 45, 30) + TimeSpan(1234567));

    // The ticks are taken as they are, with no shift by the new offset, so the date stays 1 May.
    // Date() clears the time and keeps the offset.
    DateTime date = DateTime::FromTicksWithOffset(value.Ticks(), -330).Date();
    EXPECT_EQ(date.ToIsoString(), "2024-05-01T00:00:00-05:30");
    EXPECT_EQ(value.Date().Kind(), DateTimeKind::Utc);

    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(2000, 2, 29).DayOfWeek(), DayOfWeek::Tuesday);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime(2023, 12, 31).DayOfYear(), 365);

    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    // A century year is a leap year only when 400 divides it, which holds for 2000 but not for
    // 1900.
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
}

// Walks the 146,097 days from 1900 to 2299, a full cycle of the Gregorian calendar, with three
// century years that are not leap years and one that is.
TEST_F(DateTimeTest, EveryDayOfFourCenturiesRoundTripsThroughItsParts) {
    // This counter starts from the first date and then only steps by one, so a day skipped or
    // repeated at the end of a month or year shows up at once.
    int64_t expectedDays = DateTime(1900, 1, 1).Ticks() / TimeSpan::TicksPerDay;
    for (int year = 1900; year < 2300; year++) {
        for (int month = 1; month <= 12; month++) {
            for (int day = 1; day <= DateTime::DaysInMonth(year, month); day++) {
                DateTime value(year, month, day);
                // ASSERT stops at the first wrong day; with EXPECT one slip would be reported
                // again for each day after it.
                ASSERT_EQ(value.Ticks() / TimeSpan::TicksPerDay, expectedDays)
                    << year << "-" << month << "-" << day;
                ASSERT_EQ(value.Year(), year);
                ASSERT_EQ(value.Month(), month);
                ASSERT_EQ(value.Day(), day);
                expectedDays++;
            }
        }
    }
}

TEST_F(DateTimeTest, ArithmeticAcrossMonthEndsAndLeapYears) {
    struct Case {
        DateTime start;
        DateTime result;
        const char* what;
    };
    DateTime jan31(2024, 1, 31, 10, 0, 0);
    // Month and year steps keep the day where they can and otherwise take the last day of the
    // target month: 31 January plus one month is 29 February in 2024 and 28 February in 2023. The
    // other steps are plain lengths of time and take fractions, so 1.5 ms is 15,000 ticks. A
    // TimeSpan of four numbers starts with days, one of three with hours.
    const Case cases[] = {
        {jan31.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0), "Jan 31 + 1 month in a leap year"},
        {DateTime(2023, 1, 31).AddMonths(1), DateTime(2023, 2, 28), "Jan 31 + 1 month"},
        {DateTime(2024, 3, 31).AddMonths(-1), DateTime(2024, 2, 29), "Mar 31 - 1 month"},
        {DateTime(2024, 11, 30).AddMonths(3), DateTime(2025, 2, 28), "across the year end"},
        {DateTime(2024, 1, 15).AddMonths(-13), DateTime(2022, 12, 15), "back over a year"},
        {DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28), "leap day + 1 year"},
        {DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29), "leap day + 4 years"},
        {DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29), "into the leap day"},
        {DateTime(2023, 2, 28).AddDays(1), DateTime(2023, 3, 1), "over Feb 28"},
        {DateTime(2024, 12, 31, 23, 0, 0).AddHours(1.5), DateTime(2025, 1, 1, 0, 30, 0), "over the year end"},
        {DateTime(2024, 3, 1).AddDays(-1), DateTime(2024, 2, 29), "back into the leap day"},
        {DateTime(2024, 5, 1).AddDays(0.5), DateTime(2024, 5, 1, 12, 0, 0), "half a day"},
        {DateTime(2024, 5, 1).AddMinutes(-90), DateTime(2024, 4, 30, 22, 30, 0), "back over midnight"},
        {DateTime(2024, 5, 1).AddSeconds(-0.25), DateTime(2024, 4, 30, 23, 59, 59, 750),
         "a quarter second back"},
        {DateTime(2024, 5, 1).AddMilliseconds(1.5), DateTime(2024, 5, 1).AddTicks(15'000), "sub-millisecond"},
        {DateTime(2024, 5, 1) + TimeSpan(1, 2, 3, 4), DateTime(2024, 5, 2, 2, 3, 4), "plus a span"},
        {DateTime(2024, 5, 1) - TimeSpan(0, 0, 1), DateTime(2024, 4, 30, 23, 59, 59), "minus a span"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.start.Ticks(), c.result.Ticks()) << c.what << ": " << c.start.ToIsoString();
    }
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 1), TimeSpan(29, 0, 0, 0));
    // The year between the two dates contains 29 February 2024, hence 366 days, negative because
    // the earlier date is on the left.
    EXPECT_EQ(DateTime(2023, 3, 1) - DateTime(2024, 3, 1), TimeSpan(-366, 0, 0, 0));
    // Arithmetic keeps the kind and offset.
    DateTime local =
        DateTime::FromTicksWithOffset(DateTime(2024, 5, 1).Ticks(), -330).AddMonths(1).AddDays(1);
    EXPECT_EQ(local.ToIsoString(), "2024-06-02T00:00:00-05:30");
}

TEST_F(DateTimeTest, ComparisonsUseTicksOnly) {
    DateTime utc(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc);
    DateTime local(2024, 5, 1, 10, 0, 0, DateTimeKind::Local);
    // As moments these are eight hours apart, yet they are equal because both read 10:00. To
    // compare moments, convert both to the same kind first.
    EXPECT_EQ(utc, local);
    EXPECT_LT(DateTime(2024, 5, 1), DateTime(2024, 5, 2));
    EXPECT_GT(DateTime::MaxValue, DateTime::MinValue);
    EXPECT_LT(DateTime::MinValue, DateTime(1, 1, 1, 0, 0, 1));
}

TEST_F(DateTimeTest, ConversionsBetweenUtcAndLocal) {
    DateTime utc(2024, 5, 1, 20, 0, 0, DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    // 20:00 plus the pinned eight hours passes midnight, so the date changes as well.
    EXPECT_EQ(local.ToIsoString(), "2024-05-02T04:00:00+08:00");
    EXPECT_EQ(local.ToUniversalTime().ToIsoString(), "2024-05-01T20:00:00Z");
    // A Local value converts with its own offset, not the clock's.
    DateTime india = DateTime::ParseIso("2024-05-01T10:00:00+05:30").value();
    EXPECT_EQ(india.ToUniversalTime().ToIsoString(), "2024-05-01T04:30:00Z");
    // Unspecified counts as local for ToUniversalTime and as UTC for ToLocalTime.
    EXPECT_EQ(DateTime(2024, 5, 1, 8, 0, 0).ToUniversalTime().ToIsoString(), "2024-05-01T00:00:00Z");
    EXPECT_EQ(DateTime(2024, 5, 1, 8, 0, 0).ToLocalTime().ToIsoString(), "2024-05-01T16:00:00+08:00");
    // The value is Local already, so converting it again must not add the offset a second time.
    EXPECT_EQ(local.ToLocalTime().OffsetMinutes(), 480);

    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1'714'593'600'123).ToIsoString(),
              "2024-05-01T20:00:00.123Z");
    // Local 04:00 at +08:00 is 20:00 UTC the day before, so the offset is taken off before
    // counting. The result matches the number above without its 123 ms.
    EXPECT_EQ(local.ToUnixTimeMilliseconds(), 1'714'593'600'000);
    // Moments before 1970 are negative counts and must survive the round trip too.
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(-1).ToUnixTimeMilliseconds(), -1);
}

TEST_F(DateTimeTest, InvalidArgumentsAreLoggedAndClamped) {
    // The total at the end counts from here, so messages logged by earlier tests must be cleared
    // first.
    engine::Log::ClearCounts();
    // Parts that name no real day or time give MinValue; they are not moved to the nearest valid
    // date.
    EXPECT_EQ(DateTime(2023, 2, 29), DateTime::MinValue);
    EXPECT_EQ(DateTime(2024, 1, 1, 24, 0, 0), DateTime::MinValue);
    EXPECT_EQ(DateTime::MaxValue.AddDays(1), DateTime::MaxValue);
    EXPECT_EQ(DateTime::MinValue.AddTicks(-1), DateTime::MinValue);
    // Subtracting the most negative span moves forward, so the result is held at the upper end and
    // not the lower.
    EXPECT_EQ(DateTime::MinValue - TimeSpan::MinValue, DateTime::MaxValue);
    EXPECT_EQ(DateTime(9999, 12, 1).AddMonths(1), DateTime::MaxValue);
    // 2024 - 2024 is year 0, one before the first year the type can hold.
    EXPECT_EQ(DateTime(2024, 1, 1).AddYears(-2024), DateTime::MinValue);
    EXPECT_EQ(DateTime(2024, 1, 1).AddDays(1e300), DateTime::MaxValue);
    // NaN gives no direction to clamp in, so the starting value comes back unchanged.
    EXPECT_EQ(DateTime(2024, 1, 1).AddDays(std::nan("")), DateTime(2024, 1, 1));
    EXPECT_EQ(DateTime::FromTicks(-5), DateTime::MinValue);
    // 10,000 minutes is beyond the 14-hour limit, so 840 is kept.
    EXPECT_EQ(DateTime::FromTicksWithOffset(0, 10'000).OffsetMinutes(), 14 * 60);
    // Each of the eleven calls above logs one message. Adding the two levels checks that none is
    // silent without fixing which level a case uses; a new case must raise the number.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error) + engine::Log::Count(engine::LogLevel::Warning),
              11);
}

}  // namespace
