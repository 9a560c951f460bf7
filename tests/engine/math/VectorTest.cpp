/*
 * Pins the behaviour of the two, three and four component vectors: tolerant and exact equality,
 * lengths, angles, stepping and clamping helpers, conversions and text. The runtime tests compare
 * small hand-worked cases, many of them from tables, and include the zero vector wherever a
 * division could fail. The static assertions at the end hold at compile time: the maths types stay
 * trivially copyable, and the implicit conversions between vector sizes do not open up operators
 * that drop components. The tests share no state apart from the engine's log counts, which are
 * cleared before they are read.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "MathTestUtil.h"
#include "engine/core/Log.h"

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using mathtest::Near;

TEST(Vector, EqualityToleratesTinyDifferences) {
    // The line for == lies between a difference of 5e-6, which passes, and 2e-5, which fails.
    // Equals has no tolerance, so it rejects the 5e-6 that == accepts.
    Vector3 v(1, 2, 3);
    EXPECT_TRUE(v == Vector3(1.000005f, 2, 3));
    EXPECT_FALSE(v == Vector3(1.00002f, 2, 3));
    EXPECT_TRUE(v != Vector3(1, 2, 3.0001f));
    EXPECT_FALSE(v.Equals(Vector3(1.000005f, 2, 3)));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2.000005f));
    EXPECT_TRUE(Vector4(1, 2, 3, 4) != Vector4(1, 2, 3, 4.001f));
}

TEST(Vector, NormalizeAndMagnitude) {
    EXPECT_FLOAT_EQ(Vector3(0, 3, 4).magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector3(0, 3, 4).sqrMagnitude(), 25.0f);
    EXPECT_TRUE(Near(Vector3(0, 3, 4).normalized(), {0, 0.6f, 0.8f}, 1e-6f));
    // At or below kEpsilon a vector has no direction and normalizes to exactly zero.
    EXPECT_TRUE(Vector3(1e-6f, 0, 0).normalized().Equals(Vector3::zero));
    // This length sits on the limit itself, so the comparison has to include it.
    EXPECT_TRUE(Vector2(0, 1e-5f).normalized().Equals(Vector2::zero));
    EXPECT_TRUE(Vector4(0, 0, 0, 1e-6f).normalized().Equals(Vector4::zero));
    // Normalize changes the vector in place, while normalized() above returns a new one. 10 / 10
    // is exact, which allows the exact comparison.
    Vector3 v(10, 0, 0);
    v.Normalize();
    EXPECT_TRUE(v.Equals(Vector3::right));
}

TEST(Vector, AxesFollowTheLeftHandedConvention) {
    // The component formula of the cross product is the usual one; it is +z as forward, with x
    // right and y up, that makes the system left-handed. Swapping the operands would give back.
    EXPECT_TRUE(Vector3::Cross(Vector3::right, Vector3::up) == Vector3::forward);
    EXPECT_TRUE(Vector3::Cross(Vector3::up, Vector3::forward) == Vector3::right);
    EXPECT_EQ(Vector3::Dot(Vector3(1, 2, 3), Vector3(4, 5, 6)), 32.0f);
    EXPECT_TRUE(-Vector3::forward == Vector3::back);
    EXPECT_TRUE(Vector2::left == -Vector2::right);
}

TEST(Vector, Angles) {
    struct Case {
        const char* what;
        float actual;
        float expected;
    };
    // A signed angle is positive when from x to points along the given axis: forward x right is
    // up, hence +90, and swapping the operands or flipping the axis changes the sign. In two
    // dimensions counter-clockwise is positive. A zero vector has no direction and yields 0, not
    // NaN.
    const Case cases[] = {
        {"Angle(right, up)", Vector3::Angle(Vector3::right, Vector3::up), 90.0f},
        {"Angle(forward, back)", Vector3::Angle(Vector3::forward, Vector3::back), 180.0f},
        {"Angle(x, 2x)", Vector3::Angle(Vector3(1, 1, 0), Vector3(2, 2, 0)), 0.0f},
        {"Angle(zero, up)", Vector3::Angle(Vector3::zero, Vector3::up), 0.0f},
        {"SignedAngle(forward, right, up)",
         Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f},
        {"SignedAngle(right, forward, up)",
         Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::up), -90.0f},
        {"SignedAngle(right, forward, down)",
         Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::down), 90.0f},
        {"Vector2 Angle(right, (1, 1))", Vector2::Angle(Vector2::right, Vector2(1, 1)), 45.0f},
        {"Vector2 SignedAngle(right, up)", Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f},
        {"Vector2 SignedAngle(up, right)", Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.actual, c.expected, 1e-3f) << c.what;
}

TEST(Vector, ProjectionsAndSteps) {
    // Vector2 and scalar results are widened into a Vector3 with zeros behind them, so that one
    // table and one comparison serve them too.
    struct Case {
        const char* what;
        Vector3 actual;
        Vector3 expected;
    };
    // Project scales the target by dot / squared length: 2 / 4 x (2, 0, 0) = (1, 0, 0), so the
    // target's length cancels. A zero normal removes nothing, while projecting on zero leaves
    // nothing. Clamping (3, 4, 0) to 2.5 halves its length of 5. MoveTowards has 1 left to go with
    // a step of 3 and must land on the target instead of passing it.
    const Case cases[] = {
        {"Project", Vector3::Project({1, 1, 0}, {2, 0, 0}), {1, 0, 0}},
        {"Project on zero", Vector3::Project({1, 1, 0}, Vector3::zero), Vector3::zero},
        {"ProjectOnPlane", Vector3::ProjectOnPlane({1, 1, 0}, {0, 3, 0}), {1, 0, 0}},
        {"ProjectOnPlane zero normal", Vector3::ProjectOnPlane({1, 1, 0}, Vector3::zero), {1, 1, 0}},
        {"Reflect", Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0}},
        {"MoveTowards", Vector3::MoveTowards(Vector3::zero, {10, 0, 0}, 3), {3, 0, 0}},
        {"MoveTowards reaches", Vector3::MoveTowards({9, 0, 0}, {10, 0, 0}, 3), {10, 0, 0}},
        {"ClampMagnitude", Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}},
        {"ClampMagnitude short", Vector3::ClampMagnitude({3, 4, 0}, 6), {3, 4, 0}},
        {"Lerp clamps", Vector3::Lerp(Vector3::zero, {2, 4, 6}, 2), {2, 4, 6}},
        {"LerpUnclamped", Vector3::LerpUnclamped(Vector3::zero, {2, 4, 6}, -0.5f), {-1, -2, -3}},
        {"Scale", Vector3::Scale({1, 2, 3}, {2, 3, 4}), {2, 6, 12}},
        {"Min", Vector3::Min({1, 5, 3}, {2, 4, 6}), {1, 4, 3}},
        {"Max", Vector3::Max({1, 5, 3}, {2, 4, 6}), {2, 5, 6}},
        {"Distance", Vector3(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 0, 0), {5, 0, 0}},
        {"Vector2 Reflect", Vector3(Vector2::Reflect({1, -1}, Vector2::up)), {1, 1, 0}},
        {"Vector2 MoveTowards", Vector3(Vector2::MoveTowards(Vector2::zero, {0, 4}, 1)), {0, 1, 0}},
        {"Vector2 * Vector2", Vector3(Vector2(2, 3) * Vector2(4, 5)), {8, 15, 0}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(c.actual, c.expected, 1e-5f)) << c.what;
}

TEST(Vector, SmoothDampConvergesWithoutOvershoot) {
    Vector3 target(3, -4, 12);
    Vector3 position;
    // The velocity is carried from call to call by reference. It must outlive the loop body, since
    // resetting it on each step would restart the motion from rest.
    Vector3 velocity;
    // 300 steps of 0.02 s make 6 s, 24 times the smoothing time, which leaves ample room to
    // settle.
    for (int i = 0; i < 300; ++i) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.25f, 0.02f);
        // The dot product measures progress along the line from the origin to the target. It
        // starts at -169, rises towards zero and would turn positive past the target; the small
        // allowance is for rounding.
        ASSERT_LE(Vector3::Dot(position - target, target), 1e-4f) << "overshot at step " << i;
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));
    // Being near the target is not enough: a leftover speed would carry it away again.
    EXPECT_LT(velocity.magnitude(), 1e-2f);

    Vector2 p2;
    Vector2 v2;
    // This form takes a maximum speed before the time step. The target is so far off that the cap
    // of 2, not the smoothing time, sets the pace.
    for (int i = 0; i < 50; ++i)
        p2 = Vector2::SmoothDamp(p2, {100, 0}, v2, 0.5f, 2.0f, 0.02f);
    EXPECT_LT(p2.x, 2.1f);  // one second at 2 units per second
}

TEST(Vector, ConversionsAndIndexing) {
    // Conversions are implicit in both directions. Narrowing drops the trailing components,
    // widening fills them with zero, so a Vector3 becomes a Vector4 with w = 0, not 1.
    Vector2 flat = Vector3(1, 2, 3);
    EXPECT_TRUE(flat.Equals(Vector2(1, 2)));
    Vector3 raised = Vector2(1, 2);
    EXPECT_TRUE(raised.Equals(Vector3(1, 2, 0)));
    Vector4 homogeneous = Vector3(1, 2, 3);
    EXPECT_TRUE(homogeneous.Equals(Vector4(1, 2, 3, 0)));
    Vector3 dropped = Vector4(1, 2, 3, 4);
    EXPECT_TRUE(dropped.Equals(Vector3(1, 2, 3)));

    Vector3 v(1, 2, 3);
    // Indexing yields a reference, so it can write as well as read.
    v[2] = 7;
    EXPECT_EQ(v.z, 7.0f);
    engine::Log::ClearCounts();
    // An index past the end logs one error and reads 1, the value of x, instead of touching memory
    // behind the vector.
    EXPECT_EQ(v[3], 1.0f);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
}

TEST(Vector, Text) {
    EXPECT_EQ(Vector3(1, 2, 3).ToString(), "(1.00, 2.00, 3.00)");
    // -0.001 rounds to zero at two decimals and must not keep its minus sign.
    EXPECT_EQ(Vector2(-0.001f, 0.126f).ToString(), "(0.00, 0.13)");
    EXPECT_EQ(Vector4(1, 2, 3, 4).ToString(1), "(1.0, 2.0, 3.0, 4.0)");
    // Formatting uses the same two decimals as ToString, and large values are written out in full
    // instead of with an exponent. 1e10 is exact in float, so its digits are predictable.
    EXPECT_EQ(fmt::format("at {}", Vector3(0.5f, -1, 1e10f)), "at (0.50, -1.00, 10000000000.00)");
    EXPECT_EQ(Vector3::positiveInfinity.ToString(0), "(Infinity, Infinity, Infinity)");
}

// These sit in hot loops and are copied freely: no hidden copy or destruction cost.
static_assert(std::is_trivially_copyable_v<engine::Vector2> && std::is_trivially_copyable_v<Vector3> &&
              std::is_trivially_copyable_v<engine::Vector4> &&
              std::is_trivially_copyable_v<engine::Quaternion> &&
              std::is_trivially_copyable_v<engine::Matrix4x4> &&
              std::is_trivially_copyable_v<engine::Color> && std::is_trivially_copyable_v<engine::Color32> &&
              std::is_trivially_copyable_v<engine::Rect> && std::is_trivially_copyable_v<engine::Bounds> &&
              std::is_trivially_copyable_v<engine::Ray> && std::is_trivially_copyable_v<engine::Plane>);
// Sixteen floats without padding, so a matrix can be handed over as one flat array of floats.
static_assert(sizeof(engine::Matrix4x4) == 16 * sizeof(float));

// Operators come only from the operand types: a Vector3 does not silently multiply as a Vector2.
template <typename A, typename B>
concept Multipliable = requires(A a, B b) {
    // Asks only whether the expression compiles. An ambiguous overload also counts as no.
    a* b;
};
template <typename A, typename B>
concept Addable = requires(A a, B b) {
    a + b;
};
// The positive cases guard the negative ones: a broken concept that rejects everything would fail
// here.
static_assert(Multipliable<Vector2, Vector2> && Multipliable<Vector3, float>);
// A Vector3 converts to Vector2, which does have a component-wise product, so without care this
// would compile and quietly lose z. Scale is the explicit way to multiply by components.
static_assert(!Multipliable<Vector3, Vector3> && !Multipliable<engine::Vector4, engine::Vector4>);
static_assert(Addable<Vector3, Vector3> && !Addable<Vector2, Vector3>);
