/*
 * Checks the engine's rotation rules against results worked out by hand: angles in degrees,
 * left-handed axes, Euler turns about z, then x, then y. The tests are independent and work
 * through local tables of cases. Results are compared as rotated vectors or as whole rotations
 * where possible, because a quaternion and its negation turn vectors alike. Euler construction is
 * settled first, against plain vectors and axis-angle products, and then serves as the yardstick
 * for reading angles back, looking along a direction and blending. Degenerate input, such as a
 * zero vector or an all-zero quaternion, has a fixed result of its own.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/core/Log.h"

using engine::Quaternion;
using engine::Vector3;
using engine::Mathf::DeltaAngle;
using mathtest::Near;
using mathtest::SameRotation;

TEST(Quaternion, EulerRotatesInZThenXThenYOrder) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // A positive quarter turn about x sends forward down and up to forward, one about y sends
    // forward to right, one about z sends right up. So {90, 0, 90} takes right to up by z, then to
    // forward by x; with x first, right would not move and would end at up.
    const Case cases[] = {
        {{90, 0, 0}, Vector3::forward, {0, -1, 0}},
        {{-90, 0, 0}, Vector3::forward, {0, 1, 0}},
        {{0, 90, 0}, Vector3::forward, {1, 0, 0}},
        {{0, 0, 90}, Vector3::right, {0, 1, 0}},
        // Order: x before y sends right to back; z before y sends right up.
        {{90, 90, 0}, Vector3::right, {0, 0, -1}},
        {{0, 90, 90}, Vector3::right, {0, 1, 0}},
        {{90, 0, 90}, Vector3::right, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected)) << c.euler.ToString();
    }
    // In a product the rightmost factor acts first, so this applies z = 130, then x = 25, then y =
    // -70. Uneven angles expose mistakes in sign or order that quarter turns can hide.
    Quaternion composed = Quaternion::AngleAxis(-70, Vector3::up) *
                          Quaternion::AngleAxis(25, Vector3::right) *
                          Quaternion::AngleAxis(130, Vector3::forward);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(25, -70, 130), composed, 1e-3f));
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 euler;
        Vector3 expected;
    };
    // {120, 0, 0} cannot come back as written: x is read between -90 and 90 before it is wrapped,
    // so the same rotation is reported as a 60 degree pitch with y and z each turned by 180. In
    // {90, 50, 20} only 50 - 20 survives, hence y = 30.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{-30, 400, 10}, {330, 40, 10}},
        {{10, 20, 30}, {10, 20, 30}},
        {{0, -90, 0}, {0, 270, 0}},
        {{45, 180, -45}, {45, 180, 315}},
        {{120, 0, 0}, {60, 180, 180}},
        // At x = +-90 only y - z (x = 90) or y + z (x = -90) is defined: z reads 0.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 0, 30}, {90, 330, 0}},
        {{90, 50, 20}, {90, 30, 0}},
        {{-90, 30, 0}, {270, 30, 0}},
        {{-90, 0, 30}, {270, 30, 0}},
    };
    for (const Case& c : cases) {
        Vector3 actual = Quaternion::Euler(c.euler).eulerAngles();
        SCOPED_TRACE(c.euler.ToString() + " -> " + actual.ToString(5));
        for (int axis = 0; axis < 3; ++axis) {
            // The range is half open. A tiny negative angle plus 360 rounds to exactly 360 in
            // float, and that has to come out as 0.
            EXPECT_GE(actual[axis], 0.0f);
            EXPECT_LT(actual[axis], 360.0f);
            // The difference is taken round the circle, so a reading just under 360 still matches
            // an expected 0.
            EXPECT_NEAR(DeltaAngle(actual[axis], c.expected[axis]), 0.0f, 2e-3f) << "axis " << axis;
        }
    }
}

TEST(Quaternion, EulerRoundTripKeepsTheRotation) {
    // The steps are exact in float, so the grid of 17 x 9 x 9 rotations lands precisely on x = -90
    // and x = 90, where y and z merge. Only the rotation is compared, as the angles read back may
    // be a different triple.
    for (float x = -180; x <= 180; x += 22.5f) {
        for (float y = -180; y <= 180; y += 45) {
            for (float z = -180; z <= 180; z += 45) {
                Quaternion q = Quaternion::Euler(x, y, z);
                ASSERT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q, 0.05f))
                    << x << ", " << y << ", " << z << " read " << q.eulerAngles().ToString(4);
            }
        }
    }
    // Non-unit input reads the rotation it points at.
    Quaternion q = Quaternion::Euler(10, 20, 30);
    // Tripling the components multiplies the squared length by 9, so formulas that assume unit
    // length would read wrong angles here.
    Quaternion scaled(q.x * 3, q.y * 3, q.z * 3, q.w * 3);
    EXPECT_TRUE(Near(scaled.eulerAngles(), {10, 20, 30}, 1e-3f));
    // A default quaternion is all zeros and points at no rotation; it must read as zero angles
    // rather than NaN.
    EXPECT_TRUE(Quaternion().eulerAngles().Equals(Vector3::zero));
}

TEST(Quaternion, LookRotation) {
    struct Case {
        const char* what;
        Vector3 forward;
        Vector3 up;
    };
    // The table mixes a forward that is not of unit length, ups that are not perpendicular to
    // forward, and two cases where up and forward are parallel, so that up says nothing about the
    // roll.
    const Case cases[] = {
        {"right", Vector3::right, Vector3::up},       {"diagonal", {1, 2, 3}, Vector3::up},
        {"rolled", Vector3::forward, Vector3::right}, {"behind", Vector3::back, {0, 1, 1}},
        {"straight up", Vector3::up, Vector3::up},    {"straight down", Vector3::down, Vector3::up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * Vector3::forward, c.forward.normalized()));
        Vector3 right = q * Vector3::right;
        // The dot product uses the raw forward, which is fine for a test against zero: its length
        // only scales the error.
        EXPECT_NEAR(Vector3::Dot(right, c.forward), 0.0f, 1e-5f);
        // Up stays as close to the requested up as forward allows.
        if (Vector3::Cross(c.up, c.forward).magnitude() > 1e-3f) {
            // In these axes right is up x forward. For "rolled" that is (1, 0, 0) x (0, 0, 1) =
            // (0, -1, 0), so the right side points down. Parallel vectors give a zero product and
            // skip this check.
            EXPECT_TRUE(Near(right, Vector3::Cross(c.up, c.forward).normalized()));
        }
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
    // Looking straight up leaves the roll open, so the choice is pinned: pure pitch, -90 read as
    // 270, with y and z at zero.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up).eulerAngles(), {270, 0, 0}));
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::down).eulerAngles(), {90, 0, 0}));

    // The counts run on across calls, so they are cleared to make the single Info message belong
    // to the zero forward below.
    engine::Log::ClearCounts();
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero).Equals(Quaternion::identity));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Info), 1);
}

TEST(Quaternion, FromToRotation) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    // Lengths differ on purpose, as only directions should count. Opposite vectors have no unique
    // axis, and a cross product of them is zero; the pair with 1e-4 comes close to that, where the
    // product is still nonzero but tiny.
    const Case cases[] = {
        {Vector3::forward, Vector3::right},
        {Vector3::up, {1, 1, 0}},
        {{0, 0, 5}, {0, -2, 0}},
        {Vector3::forward, Vector3::back},
        {{1, 2, 3}, {-1, -2, -3}},
        {Vector3::right, Vector3::right},
        {{1, 0, 0}, {-1, 1e-4f, 0}},
        {{0.3f, -0.2f, 0.9f}, {-4, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.ToString() + " -> " + c.to.ToString());
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized()));
        // The shortest turn: its angle is the angle between the directions.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to), 0.05f);
    }
    EXPECT_TRUE(Quaternion::FromToRotation(Vector3::zero, Vector3::up).Equals(Quaternion::identity));
}

TEST(Quaternion, AngleAndInterpolation) {
    Quaternion a = Quaternion::identity;
    Quaternion b = Quaternion::Euler(0, 90, 0);
    Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // The dot product of b and its negation is about -1. Its sign has to be ignored, otherwise the
    // angle would come out as 360 instead of 0.
    EXPECT_EQ(Quaternion::Angle(b, negB), 0.0f);

    struct Case {
        const char* what;
        Quaternion actual;
        Quaternion expected;
    };
    // The quarter step is what tells Slerp from Lerp: a normalized straight blend would give about
    // 21.6 degrees instead of 22.5, while at one half the two agree. The 0.02 degree case covers
    // the division by a sine close to zero, and a step of 200 exceeds the 90 degrees left, so it
    // must stop at b.
    const Case cases[] = {
        {"Slerp half", Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)},
        {"Slerp quarter", Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)},
        {"Slerp shortest way", Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)},
        {"Slerp clamps", Quaternion::Slerp(a, b, 2.0f), b},
        {"SlerpUnclamped extrapolates", Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)},
        {"Slerp nearly equal", Quaternion::Slerp(a, Quaternion::Euler(0, 0.02f, 0), 0.5f),
         Quaternion::Euler(0, 0.01f, 0)},
        {"Lerp half", Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)},
        {"Lerp shortest way", Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)},
        {"RotateTowards step", Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 30, 0)},
        {"RotateTowards arrives", Quaternion::RotateTowards(a, b, 200), b},
        {"Inverse", Quaternion::Inverse(b) * b, Quaternion::identity},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(SameRotation(c.actual, c.expected, 1e-3f)) << c.what;
}

TEST(Quaternion, AngleAxisAndComposition) {
    // The axis has length sqrt(3), so AngleAxis has to normalize it; the reading below returns the
    // unit axis.
    Vector3 axis(1, 1, 1);
    Quaternion q = Quaternion::AngleAxis(120, axis);
    // A third of a turn about the diagonal cycles the axes.
    EXPECT_TRUE(Near(q * Vector3::right, Vector3::up));
    float angle = 0;
    Vector3 readAxis;
    q.ToAngleAxis(angle, readAxis);
    EXPECT_NEAR(angle, 120.0f, 1e-3f);
    EXPECT_TRUE(Near(readAxis, axis.normalized()));
    // A zero turn has no axis of its own, so right is reported and both outputs are still written.
    Quaternion::identity.ToAngleAxis(angle, readAxis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_TRUE(readAxis.Equals(Vector3::right));
    EXPECT_TRUE(Quaternion::AngleAxis(45, Vector3::zero).Equals(Quaternion::identity));

    Quaternion r = Quaternion::Euler(10, 70, -20);
    Vector3 v(0.3f, -2, 5);
    // Fixes the meaning of a product: the right factor is applied to the vector first.
    EXPECT_TRUE(Near((q * r) * v, q * (r * v)));
    EXPECT_TRUE(Near(Quaternion::Inverse(r) * (r * v), v));
}

TEST(Quaternion, EqualityAndNormalize) {
    Quaternion q = Quaternion::Euler(30, 40, 50);
    // A turn by d degrees lowers the dot product of two unit quaternions to cos(d / 2): about 1 -
    // 1e-7 for 0.05 degrees and 1 - 4e-5 for one degree. Equality has to draw its line between the
    // two.
    EXPECT_TRUE(q == Quaternion::Euler(30, 40, 50.05f));
    EXPECT_FALSE(q == Quaternion::Euler(30, 40, 51));
    // Like the original engine, the negated quaternion (the same rotation) does not compare equal.
    EXPECT_FALSE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));

    // The default is all zeros, not the identity. Normalizing it gives the identity instead of
    // dividing by zero.
    Quaternion zero;
    EXPECT_EQ(zero.w, 0.0f);
    EXPECT_TRUE(zero.normalized().Equals(Quaternion::identity));
    // The length is sqrt(8), about 2.828, so each 2 becomes 0.7071.
    Quaternion big(0, 0, 2, 2);
    big.Normalize();
    EXPECT_NEAR(big.z, 0.70710678f, 1e-6f);
    EXPECT_EQ(Quaternion::identity.ToString(), "(0.00000, 0.00000, 0.00000, 1.00000)");
}
