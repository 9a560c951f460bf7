/*
 * Pins down the scalar helpers: rounding, clamping, wrapping, interpolation, damping and powers of
 * two. The cases sit mostly on boundaries such as ties, exact multiples, equal ends, zero and
 * negative input, where two plausible implementations would give different answers. Most groups
 * are tables of input and expected result, with the failing row named in the message. SmoothDamp
 * is the exception: it keeps its speed in a variable of the caller, so it is run over many steps
 * like a frame loop.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <type_traits>

#include "engine/core/math/Mathf.h"

using engine::Mathf::Infinity;
namespace Mathf = engine::Mathf;

TEST(Mathf, RoundingGoesHalfToEvenAndConversionsAreSafe) {
    struct Case {
        float input;
        float rounded;
        int floorInt;
        int ceilInt;
    };
    // Ties go to the even neighbour, so 1.5 and 2.5 both round to 2. Floor and ceil follow the
    // number line and not zero: -1.5 gives -2 and -1.
    const Case cases[] = {
        {0.5f, 0.0f, 0, 1},     {1.5f, 2.0f, 1, 2},     {2.5f, 2.0f, 2, 3},  {-0.5f, 0.0f, -1, 0},
        {-1.5f, -2.0f, -2, -1}, {-2.5f, -2.0f, -3, -2}, {2.51f, 3.0f, 2, 3}, {0.49f, 0.0f, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Mathf::Round(c.input), c.rounded);
        EXPECT_EQ(Mathf::RoundToInt(c.input), static_cast<int>(c.rounded));
        EXPECT_EQ(Mathf::FloorToInt(c.input), c.floorInt);
        EXPECT_EQ(Mathf::CeilToInt(c.input), c.ceilInt);
    }
    // Out-of-range and NaN read INT_MIN like the x86 conversion, instead of undefined behaviour.
    EXPECT_EQ(Mathf::RoundToInt(3e9f), INT_MIN);
    // NaN has no integer value and a plain cast of it would be undefined, so the fixed result is
    // part of the contract.
    EXPECT_EQ(Mathf::FloorToInt(std::nanf("")), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(-Infinity), INT_MIN);
}

TEST(Mathf, SignClampAndOverloads) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Zero counts as positive, and negative zero does too, so Sign does not return 0 for either.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(-4, 0, 3), 0);
    EXPECT_EQ(Mathf::Max({1, 7, 3}), 7);
    EXPECT_EQ(Mathf::Min({2.5f, -1.0f, 3.0f}), -1.0f);
    // Mixed int/float arguments choose the float overload, as implicit int -> float does.
    static_assert(std::is_same_v<decltype(Mathf::Min(1, 2.5f)), float>);
    static_assert(std::is_same_v<decltype(Mathf::Clamp(5, 0, 3)), int>);
    // With an int overload 0.5 would be cut to 0, so this also shows at run time that the float
    // version is chosen.
    EXPECT_EQ(Mathf::Min(1, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
}

TEST(Mathf, WrappingAndAngles) {
    struct Case {
        const char* what;
        float actual;
        float expected;
    };
    // Repeat stays at or above 0 and below the length, so 6 in 3 gives 0. DeltaAngle takes the
    // short way round, and a half turn comes out as +180. LerpAngle adds to its start without
    // wrapping, 350 + 20 * 0.5 = 360, while MoveTowardsAngle returns the target as given once it
    // is within reach. SmoothStep at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625 of the range.
    const Case cases[] = {
        {"Repeat(3, 2.5)", Mathf::Repeat(3.0f, 2.5f), 0.5f},
        {"Repeat(-1, 3)", Mathf::Repeat(-1.0f, 3.0f), 2.0f},
        {"Repeat(6, 3)", Mathf::Repeat(6.0f, 3.0f), 0.0f},
        {"PingPong(1.5, 2)", Mathf::PingPong(1.5f, 2.0f), 1.5f},
        {"PingPong(3, 2)", Mathf::PingPong(3.0f, 2.0f), 1.0f},
        {"PingPong(5, 2)", Mathf::PingPong(5.0f, 2.0f), 1.0f},
        {"DeltaAngle(1080, 90)", Mathf::DeltaAngle(1080.0f, 90.0f), 90.0f},
        {"DeltaAngle(10, 350)", Mathf::DeltaAngle(10.0f, 350.0f), -20.0f},
        {"DeltaAngle(350, 10)", Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
        {"DeltaAngle(0, -180)", Mathf::DeltaAngle(0.0f, -180.0f), 180.0f},
        {"LerpAngle(350, 10, 0.5)", Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
        {"MoveTowardsAngle(350, 10, 5)", Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f},
        {"MoveTowardsAngle(350, 10, 30)", Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f},
        {"MoveTowards(0, 10, 3)", Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f},
        {"MoveTowards(9, 10, 3)", Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f},
        {"Lerp(0, 10, 1.5)", Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f},
        {"LerpUnclamped(0, 10, 1.5)", Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f},
        {"InverseLerp(0, 10, 15)", Mathf::InverseLerp(0.0f, 10.0f, 15.0f), 1.0f},
        {"InverseLerp(2, 2, 5)", Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f},
        {"SmoothStep(0, 10, 0.25)", Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.actual, c.expected, 1e-5f) << c.what;
}

TEST(Mathf, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The margin grows with the values: 0.5 is accepted at a million, while 0.00001 is too much at
    // 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    // Around zero a relative margin shrinks to almost nothing, so Epsilon still counts as equal
    // but 1e-30 does not.
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, SmoothDampConvergesWithoutOvershootAndHonoursMaxSpeed) {
    // SmoothDamp reads and updates velocity through the reference, so it has to persist between
    // steps and be reset to 0 before an unrelated motion starts.
    float velocity = 0.0f;
    float value = 0.0f;
    for (int i = 0; i < 200; ++i) {
        // In this five-argument form the last value is the frame time. The six-argument form used
        // further down puts the maximum speed before it.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, 0.02f);
        // Checked on each step, because an overshoot that settles back would not show in the final
        // value.
        ASSERT_LE(value, 10.0f);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);

    velocity = 0.0f;
    value = 0.0f;
    for (int i = 0; i < 50; ++i)
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.5f, 2.0f, 0.02f);
    // The lower bound leaves room for the time spent speeding up from rest.
    EXPECT_GT(value, 1.5f);
    EXPECT_LT(value, 2.1f);  // one second at 2 units per second

    // A zero frame time at the target keeps the velocity finite.
    velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(Mathf, PowersOfTwo) {
    struct Case {
        int value;
        bool isPower;
        int next;
        int closest;
    };
    // 6 is as far from 4 as from 8 and goes up to 8, while 5 goes down to 4. Zero is not a power
    // of two.
    const Case cases[] = {{0, false, 0, 0},   {1, true, 1, 1},      {5, false, 8, 4}, {6, false, 8, 8},
                          {64, true, 64, 64}, {65, false, 128, 64}, {-8, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower);
        // For the negative row only IsPowerOfTwo is checked; its last two columns are fillers that
        // are not read.
        if (c.value >= 0) {
            EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next);
            EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest);
        }
    }
}
