/*
 * Checks how colours are parsed from and written as HTML strings, converted between float and byte
 * channels, turned to and from hue, saturation and value, and combined by arithmetic. Many
 * expected values depend on how a channel between two bytes is resolved: conversion to Color32
 * rounds, while Color32::Lerp cuts the fraction off. Inputs outside 0 to 1 show where a function
 * clamps and where it lets the value through.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"

using engine::Color;
using engine::Color32;
namespace ColorUtility = engine::ColorUtility;

TEST(Color, ParsesHtmlStrings) {
    struct Case {
        const char* text;
        Color32 expected;
    };
    // In the short forms each digit is doubled, so #F80 reads as FF, 88, 00, which is 255, 136, 0.
    // Without alpha digits the colour is opaque, and neither hex digits nor names depend on case.
    const Case cases[] = {
        {"#FF8000", {255, 128, 0, 255}}, {"#ff800080", {255, 128, 0, 128}}, {"#F80", {255, 136, 0, 255}},
        {"#f808", {255, 136, 0, 136}},   {"red", {255, 0, 0, 255}},         {"Lime", {0, 255, 0, 255}},
        {"grey", {128, 128, 128, 255}},  {"ORANGE", {255, 165, 0, 255}},
    };
    for (const Case& c : cases) {
        Color parsed;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, parsed)) << c.text;
        EXPECT_EQ(Color32(parsed), c.expected) << c.text;
    }
    for (const char* bad :
         {"", "#", "#12345", "#1234567", "#GG0000", "FF0000", "#123456789", "notacolor", "#FF 000"}) {
        // The output starts as blue so that a failed parse that still wrote to it would be
        // noticed.
        Color color = Color::blue;
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(bad, color)) << bad;
        EXPECT_TRUE(color.Equals(Color::blue)) << bad;
    }
}

TEST(Color, FormatsHtmlStrings) {
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000");  // 127.5 rounds to even
    // 0.3f * 255 is exactly 76.5 in float, which rounds to even.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0.1f, 0.2f, 0.3f, 0.4f)), "1A334C66");
    // Channels are clamped before formatting: 2 becomes FF and -1 becomes 00.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(2, -1, 0.5f, 1)), "FF0080FF");
    Color parsed;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(
        "#" + ColorUtility::ToHtmlStringRGBA(Color(0.2f, 0.4f, 0.6f, 0.8f)), parsed));
    EXPECT_TRUE(parsed == Color(0.2f, 0.4f, 0.6f, 0.8f));
}

TEST(Color, Color32Conversions) {
    EXPECT_EQ(Color32(Color(0, 1.0f / 255, 0.5f, 1)), Color32(0, 1, 128, 255));
    // Out-of-range channels clamp, NaN becomes 0, and 0.25 * 255 = 63.75 rounds up to 64.
    EXPECT_EQ(Color32(Color(-3, 7, std::nanf(""), 0.25f)), Color32(0, 255, 0, 64));
    Color back = Color32(51, 102, 153, 255);
    EXPECT_TRUE(back == Color(0.2f, 0.4f, 0.6f, 1));
    // Half of 255 is 127.5 and gives 127 here, whereas converting a float channel of 0.5 gives
    // 128.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 100, 10, 255}, 0.5f), Color32(127, 50, 5, 127));
}

TEST(Color, HsvRoundTrips) {
    struct Case {
        float h, s, v;
        Color rgb;
    };
    // Hue runs from 0 to 1 around the circle. Greys and black have no hue or saturation of their
    // own, and the reverse conversion must report both as 0. In the last row the lowest channel is
    // 0.8 * (1 - 0.5) = 0.4.
    const Case cases[] = {
        {0, 1, 1, Color::red},       {1.0f / 3, 1, 1, Color::green}, {2.0f / 3, 1, 1, Color::blue},
        {1.0f / 6, 1, 1, {1, 1, 0}}, {0.5f, 1, 1, Color::cyan},      {5.0f / 6, 1, 1, Color::magenta},
        {0, 0, 0.5f, Color::gray},   {0, 0, 0, Color::black},        {0.25f, 0.5f, 0.8f, {0.6f, 0.8f, 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rgb.ToString());
        EXPECT_TRUE(Color::HSVToRGB(c.h, c.s, c.v) == c.rgb);
        // Starting at -1, outside the expected results, shows that all three outputs are written,
        // even for black.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
    }
    EXPECT_TRUE(Color::HSVToRGB(1, 1, 1) == Color::red);  // hue wraps
    // A value above 1 passes through by default, and the false argument clamps the result to 1.
    EXPECT_TRUE(Color::HSVToRGB(0, 1, 2) == Color(2, 0, 0));
    EXPECT_TRUE(Color::HSVToRGB(0, 1, 2, false) == Color::red);
}

TEST(Color, ConstantsAndArithmetic) {
    // This yellow is not pure {1, 1, 0}, which is why the HSV table spells that colour out.
    EXPECT_EQ(Color32(Color::yellow), Color32(255, 235, 4, 255));
    EXPECT_EQ(Color::clear.a, 0.0f);
    EXPECT_EQ(Color(1, 1, 1).a, 1.0f);
    EXPECT_FLOAT_EQ(Color::white.grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color::red.grayscale(), 0.299f);
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 0.5f) == Color(0.5f, 0.5f, 0.5f, 1));
    // The interpolation factor is clamped to 1, so 3 ends on white.
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 3) == Color::white);
    EXPECT_TRUE(Color(1, 0.5f, 0.5f, 1) * Color(0.5f, 0.5f, 1, 0.5f) == Color(0.5f, 0.25f, 0.5f, 0.5f));
    EXPECT_EQ(Color::red.ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
    EXPECT_EQ(Color32(1, 2, 3, 4).ToString(), "RGBA(1, 2, 3, 4)");
}
