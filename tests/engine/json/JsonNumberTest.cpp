/*
 * Pins the exact text that floats and doubles are written as, and checks that reading a float's
 * text restores it. The expected texts use the fewest digits that still identify the value, add .0
 * to whole numbers and turn to an exponent at extreme sizes. The two types switch at different
 * points: 1e9f already has an exponent, while the double 1e16 is written out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/json/JsonNumber.h"
#include "engine/json/JsonSerialize.h"

using engine::FormatJsonDouble;
using engine::FormatJsonFloat;

TEST(JsonNumber, FloatTexts) {
    // 123456789.0f is stored as 123456792; eight digits are enough to identify it, so the text is
    // 12345679 padded with a zero.
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {0.3f, "0.3"},
        {1.0f, "1.0"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {-2.5f, "-2.5"},
        {100.0f, "100.0"},
        {18000.0f, "18000.0"},
        {16777216.0f, "16777216.0"},
        {123456789.0f, "123456790.0"},
        {1e9f, "1E+09"},
        {1.6e20f, "1.6E+20"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.25e-5f, "1.25E-05"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {0.1f + 0.2f, "0.3"},
        {1.0f / 3.0f, "0.33333334"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatJsonFloat(c.value), c.text) << c.text;
}

TEST(JsonNumber, DoubleTexts) {
    EXPECT_EQ(FormatJsonDouble(0.1), "0.1");
    EXPECT_EQ(FormatJsonDouble(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(FormatJsonDouble(2.0), "2.0");
    EXPECT_EQ(FormatJsonDouble(1e16), "10000000000000000.0");
    EXPECT_EQ(FormatJsonDouble(1e17), "1E+17");
    EXPECT_EQ(FormatJsonDouble(1.7976931348623157e308), "1.7976931348623157E+308");
    EXPECT_EQ(FormatJsonDouble(5e-324), "5E-324");
}

TEST(JsonNumber, NonFiniteValuesAreQuotedNames) {
    EXPECT_EQ(engine::ToJson(std::numeric_limits<float>::quiet_NaN()), "\"NaN\"");
    EXPECT_EQ(engine::ToJson(std::numeric_limits<double>::infinity()), "\"Infinity\"");
    EXPECT_EQ(engine::ToJson(-std::numeric_limits<float>::infinity()), "\"-Infinity\"");
    auto nan = engine::FromJson<float>("\"NaN\"");
    ASSERT_TRUE(nan);
    EXPECT_TRUE(std::isnan(*nan));
}

// Every text read back gives the same float bit for bit.
TEST(JsonNumber, FloatTextsReadBackExactly) {
    std::mt19937 random(12345);
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        // Many NaN bit patterns share the one name "NaN", so their bits could not be recovered
        // from the text.
        if (!std::isfinite(value)) continue;
        auto back = engine::FromJson<float>(FormatJsonFloat(value));
        ASSERT_TRUE(back);
        std::uint32_t backBits;
        // Comparing bits tells -0.0 from 0.0, which == would treat as equal.
        std::memcpy(&backBits, &*back, sizeof backBits);
        ASSERT_EQ(backBits, bits) << FormatJsonFloat(value);
    }
}
