/*
 * Pins the exact text that FormatNumber and Format produce for default, standard, custom and
 * composite patterns, and the separate tie rule of RoundHalfToEven. The tests are mostly tables:
 * in the default-text tests the loop formats each value, while in the pattern tests the rows hold
 * finished text made as the table is built and the loop only compares. Formatting rounds ties away
 * from zero and RoundHalfToEven rounds them to the even neighbour, so the two must not be swapped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/text/Format.h"

using engine::DateTime;
using engine::TimeSpan;
using engine::text::Format;
using engine::text::FormatNumber;
using engine::text::RoundHalfToEven;

namespace {

TEST(Format, DefaultTextOfFloatsIsTheShortestRoundTrip) {
    struct Case {
        float value;
        const char* text;
    };
    // The text has just enough digits to read back as the same float. 123456789 is stored as
    // 123456792, for which the eight digits 12345679 suffice, and a zero fills the last place. The
    // smallest positive float needs one digit, hence 1E-45. Among these rows 123456789 is still
    // written plainly and 1e9 is not; at the small end the change falls between 0.0001 and
    // 0.00001. Negative zero keeps its sign.
    const Case cases[] = {
        {0.3f, "0.3"},
        {1.0f, "1"},
        {2.5f, "2.5"},
        {18000.0f, "18000"},
        {1e20f, "1E+20"},
        {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},
        {-1.5f, "-1.5"},
        {0.1f + 0.2f, "0.3"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216"},
        {123456789.0f, "123456790"},
        {1e9f, "1E+09"},
        {3.4028235e38f, "3.4028235E+38"},
        {1.401298e-45f, "1E-45"},
        {0.0f, "0"},
        {-0.0f, "-0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value), c.text) << c.text;
    EXPECT_EQ(FormatNumber(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(FormatNumber(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST(Format, DefaultTextOfDoubles) {
    struct Case {
        double value;
        const char* text;
    };
    // Doubles stay plain for longer than floats: 1e16 is written out and 1e17 takes an exponent.
    // The sum 0.1 + 0.2 is a different double from 0.3, so it needs 17 digits, while the same sum
    // in floats above gives 0.3.
    const Case cases[] = {
        {0.1 + 0.2, "0.30000000000000004"},
        {0.3, "0.3"},
        {2.5, "2.5"},
        {1e16, "10000000000000000"},
        {1e17, "1E+17"},
        {123456789012.345, "123456789012.345"},
        {1e-4, "0.0001"},
        {1.5e-7, "1.5E-07"},
        {-60, "-60"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
        {5e-324, "5E-324"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value), c.text) << c.text;
}

TEST(Format, StandardNumberFormats) {
    struct Case {
        // Finished text lets one table mix argument types, and the type matters: -1 as an int
        // gives eight hex digits and as an int64_t sixteen.
        std::string actual;
        const char* expected;
    };
    // Rounding works on the exact stored value, with ties going away from zero: 0.125 is exact and
    // gives 0.13, but 1.005 is stored slightly below and gives 1.00. For the same reason 0.1f
    // shows its float error at ten places. P multiplies by 100, so 12.5 becomes 1,250 %. E writes
    // at least three exponent digits and G two. The currency literals are split because a digit
    // right after \xA4 would be read as part of the hex escape.
    const Case cases[] = {
        {FormatNumber(1234567, "N0"), "1,234,567"},
        {FormatNumber(-1234567, "N0"), "-1,234,567"},
        {FormatNumber(1234.5678, "N2"), "1,234.57"},
        {FormatNumber(999.995, "N2"), "1,000.00"},  // 999.9950000000000045...
        {FormatNumber(12, "N2"), "12.00"},
        {FormatNumber(0.5, "N0"), "1"},
        {FormatNumber(123, "N"), "123.00"},
        {FormatNumber(3.14159, "F1"), "3.1"},
        {FormatNumber(3.14159f, "F2"), "3.14"},
        {FormatNumber(2.5, "F0"), "3"},
        {FormatNumber(-2.5, "F0"), "-3"},
        {FormatNumber(0.125, "F2"), "0.13"},
        {FormatNumber(1.005, "F2"), "1.00"},
        {FormatNumber(-0.001, "F2"), "-0.00"},
        {FormatNumber(7, "F1"), "7.0"},
        {FormatNumber(1e20, "F2"), "100000000000000000000.00"},
        {FormatNumber(0.1f, "F10"), "0.1000000015"},
        {FormatNumber(5, "D2"), "05"},
        {FormatNumber(-5, "D3"), "-005"},
        {FormatNumber(123456, "D2"), "123456"},
        {FormatNumber(0.5, "P0"), "50 %"},
        {FormatNumber(-0.1234, "P1"), "-12.3 %"},
        {FormatNumber(12.5, "P0"), "1,250 %"},
        {FormatNumber(255, "X"), "FF"},
        {FormatNumber(255, "x4"), "00ff"},
        {FormatNumber(-1, "X"), "FFFFFFFF"},
        {FormatNumber(int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF"},
        {FormatNumber(1234.5678, "E2"), "1.23E+003"},
        {FormatNumber(-0.00012, "e"), "-1.200000e-004"},
        {FormatNumber(0, "E1"), "0.0E+000"},
        {FormatNumber(12345, "G3"), "1.23E+04"},
        {FormatNumber(3.14159, "G3"), "3.14"},
        {FormatNumber(0.1f, "R"), "0.1"},
        {FormatNumber(1234.5, "C"),
         "\xC2\xA4"
         "1,234.50"},
        {FormatNumber(-1234.5, "C0"),
         "(\xC2\xA4"
         "1,235)"},
        {FormatNumber(int64_t{9'223'372'036'854'775'807}, "N0"), "9,223,372,036,854,775,807"},
        {FormatNumber(int64_t{std::numeric_limits<int64_t>::min()}), "-9223372036854775808"},
        {FormatNumber(uint64_t{18'446'744'073'709'551'615u}), "18446744073709551615"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(Format, CustomNumberPatterns) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    // A 0 forces a digit and a # does not, so 0.5 under #.## has no leading zero and 0 under # is
    // empty. A comma after the last integer digit divides by 1000: 1234567 becomes 1234.567, then
    // 1,235K. Sections are for positive, negative and zero; a negative section supplies its own
    // sign, as in (2). The zero section is chosen after rounding, so -0.001 at two places gives
    // nil. Digits beyond the integer placeholders are kept, as in 123 under 00.
    const Case cases[] = {
        {FormatNumber(3.14159, "#0.00"), "3.14"},
        {FormatNumber(-3.14159, "#0.00"), "-3.14"},
        {FormatNumber(0.5, "#0.00"), "0.50"},
        {FormatNumber(1234.5, "#0.00"), "1234.50"},
        {FormatNumber(2.675f, "#0.00"), "2.67"},  // the float is 2.67499995...
        {FormatNumber(0.125, "0.00"), "0.13"},
        {FormatNumber(1.005, "0.00"), "1.00"},
        {FormatNumber(5, "00"), "05"},
        {FormatNumber(123, "00"), "123"},
        {FormatNumber(-5, "00"), "-05"},
        {FormatNumber(7.6f, "00"), "08"},
        {FormatNumber(2.5, "0.#"), "2.5"},
        {FormatNumber(2.0, "0.#"), "2"},
        {FormatNumber(2.96, "0.#"), "3"},
        {FormatNumber(0.04, "0.#"), "0"},
        {FormatNumber(-0.04, "0.#"), "-0"},
        {FormatNumber(0.5, "#.##"), ".5"},
        {FormatNumber(0, "#"), ""},
        {FormatNumber(1234567, "#,##0"), "1,234,567"},
        {FormatNumber(1234567.891, "#,##0.00"), "1,234,567.89"},
        {FormatNumber(1234567, "#,##0,K"), "1,235K"},
        {FormatNumber(0.256, "0.0%"), "25.6%"},
        {FormatNumber(5551234567LL, "(###) ###-####"), "(555) 123-4567"},
        {FormatNumber(12.5, "'$'0.00"), "$12.50"},
        {FormatNumber(42, "\\#0"), "#42"},
        {FormatNumber(5, "+0;-0;zero"), "+5"},
        {FormatNumber(-5, "+0;-0;zero"), "-5"},
        {FormatNumber(0, "+0;-0;zero"), "zero"},
        {FormatNumber(-0.001, "0.00;(0.00);nil"), "nil"},
        {FormatNumber(-2, "0;(0)"), "(2)"},
        {FormatNumber(1234.5, "0.00E+00"), "1.23E+03"},
        {FormatNumber(0.00012, "0.0e0"), "1.2e-4"},
        {FormatNumber(0.3f, "0.##########"), "0.3000000119"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(Format, CompositePatterns) {
    DateTime date(2024, 5, 1, 9, 8, 7);
    struct Case {
        std::string actual;
        const char* expected;
    };
    // An item is index, optional width and optional format. A positive width pads on the left, a
    // negative one on the right, and text longer than the width is not cut. Doubled braces are
    // literal, so {{{0}}} is a brace, the item and a brace. Null gives empty text, uint8_t prints
    // as a number while char prints as a character, and X2 of int8_t -1 is FF because the
    // argument's own width is used.
    const Case cases[] = {
        {Format("{0}", 42), "42"},
        {Format("{0} and {1}", "a", std::string("b")), "a and b"},
        {Format("{1}{0}{1}", 1, 2), "212"},
        {Format("{0:00}:{1:00}", 5, 7), "05:07"},
        {Format("{0:00}:{1:00}:{2:00}", 1, 2, 30), "01:02:30"},
        {Format("{0:N0}", 1234567), "1,234,567"},
        {Format("{0:N2}", 1234.567), "1,234.57"},
        {Format("{0:F1}", 2.25f), "2.3"},
        {Format("{0:F2}", -1.0), "-1.00"},
        {Format("{0:#0.00}", 3.14159), "3.14"},
        {Format("{0:0.#}", 1.25), "1.3"},
        {Format("{0:D2}", 3), "03"},
        {Format("{0:P0}", 0.25), "25 %"},
        {Format("x{0}", 2.5f), "x2.5"},
        {Format("{0} {1}", 18000.0f, 0.3f), "18000 0.3"},
        {Format("{0} {1}", true, false), "True False"},
        {Format("{0}", date), "05/01/2024 09:08:07"},
        {Format("{0:yyyy-MM-dd HH:mm}", date), "2024-05-01 09:08"},
        {Format("{0}", TimeSpan(1, 2, 3)), "01:02:03"},
        {Format("{0:hh\\:mm}", TimeSpan(1, 2, 3)), "01:02"},
        {Format("{0}", 'c'), "c"},
        {Format("{0}{1}", nullptr, static_cast<const char*>(nullptr)), ""},
        {Format("{0,5}|", 42), "   42|"},
        {Format("{0,-5}|", "ab"), "ab   |"},
        {Format("{0,6:F2}|", 3.14159), "  3.14|"},
        {Format("{0,2}|", "long"), "long|"},
        {Format("{{{0}}}", 7), "{7}"},
        {Format("{{}}"), "{}"},
        {Format("no items"), "no items"},
        {Format("{0}", uint8_t{200}), "200"},
        {Format("{0:X2}", int8_t{-1}), "FF"},
        {Format("{0} {1}", -7, -7.5), "-7 -7.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(Format, MalformedPatternsAreLoggedAndKept) {
    // The counts are static, so warnings from earlier tests in the same process would be added to
    // this one's.
    engine::Log::ClearCounts();
    // Only the item without an argument stays as written; the valid one beside it is still filled
    // in.
    EXPECT_EQ(Format("{1} and {0}", "a"), "{1} and a");
    EXPECT_EQ(Format("{x}", 1), "{x}");
    EXPECT_EQ(Format("open {0", 1), "open {0");
    EXPECT_EQ(Format("close }", 1), "close }");
    // D is for integers, so a fractional value falls back to its default text.
    EXPECT_EQ(FormatNumber(2.5, "D2"), "2.5");
    EXPECT_EQ(FormatNumber(5, "Q"), "5");
    // One warning for each of the six calls above; a case added here changes the number.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 6);
}

TEST(Format, RoundHalfToEven) {
    EXPECT_EQ(RoundHalfToEven(2.5), 2.0);
    EXPECT_EQ(RoundHalfToEven(3.5), 4.0);
    EXPECT_EQ(RoundHalfToEven(-2.5), -2.0);
    EXPECT_EQ(RoundHalfToEven(-3.5), -4.0);
    EXPECT_EQ(RoundHalfToEven(2.4999), 2.0);
    // 0.125 and 0.375 are exact in binary, so these are true ties: 12.5 goes to 12 and 37.5 to 38.
    EXPECT_EQ(RoundHalfToEven(0.125, 2), 0.12);
    EXPECT_EQ(RoundHalfToEven(0.375, 2), 0.38);
    EXPECT_EQ(RoundHalfToEven(1.2345, 3), 1.234);
    // Doubles of this size have no fractional part, so the value must come back unchanged.
    EXPECT_EQ(RoundHalfToEven(1e17 + 0.0), 1e17);
    // NaN is not equal even to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(RoundHalfToEven(std::nan(""))));
}

}  // namespace
