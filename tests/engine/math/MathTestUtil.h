/*
 * Gives the math tests readable failure output and comparisons with a tolerance. The PrintTo
 * overloads let gtest print engine values when an assertion fails. The comparison helpers return
 * an AssertionResult, so wrapped in EXPECT_TRUE they report both values instead of just false. The
 * Vector2 and Vector4 forms of Near pass their shared components on to the Vector3 form, so the
 * limit is applied per component and not to the length of the difference.
 */
#pragma once
// Tolerance checks and gtest printers for the math types.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/math/Math.h"

namespace engine {
// gtest finds PrintTo by argument-dependent lookup, so these overloads must stay in the namespace
// of the types they print.
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << v.ToString(5);
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << v.ToString(5);
}
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << v.ToString(5);
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << q.ToString(6);
}
// The leading line break puts the first matrix row on a line of its own, in line with the others.
inline void PrintTo(const Matrix4x4& m, std::ostream* os) {
    *os << "\n" << m.ToString();
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << c.ToString();
}
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << r.ToString();
}
}  // namespace engine

namespace mathtest {

inline testing::AssertionResult Near(const engine::Vector3& actual, const engine::Vector3& expected,
                                     float tolerance = 1e-4f) {
    // A difference equal to the tolerance passes. A NaN component fails, because a comparison with
    // NaN is false.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << actual.ToString(6) << " is not within " << tolerance << " of " << expected.ToString(6);
}

inline testing::AssertionResult Near(const engine::Vector2& actual, const engine::Vector2& expected,
                                     float tolerance = 1e-4f) {
    return Near(engine::Vector3(actual), engine::Vector3(expected), tolerance);
}

inline testing::AssertionResult Near(const engine::Vector4& actual, const engine::Vector4& expected,
                                     float tolerance = 1e-4f) {
    // w is compared by itself because the conversion to Vector3 below drops it.
    if (std::fabs(actual.w - expected.w) > tolerance) {
        return testing::AssertionFailure()
               << actual.ToString(6) << " is not within " << tolerance << " of " << expected.ToString(6);
    }
    return Near(engine::Vector3(actual), engine::Vector3(expected), tolerance);
}

// The same rotation, either sign.
inline testing::AssertionResult SameRotation(const engine::Quaternion& actual,
                                             const engine::Quaternion& expected,
                                             float toleranceDegrees = 0.01f) {
    float angle = engine::Quaternion::Angle(actual, expected);
    // A NaN angle fails this comparison and is reported as a difference.
    if (angle <= toleranceDegrees) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << actual.ToString(6) << " differs from " << expected.ToString(6) << " by " << angle << " degrees";
}

inline testing::AssertionResult NearMatrix(const engine::Matrix4x4& actual, const engine::Matrix4x4& expected,
                                           float tolerance = 1e-5f) {
    for (int i = 0; i < 16; ++i) {
        // Written as a negated <= so that a NaN element counts as different; a plain > would be
        // false for NaN and let it pass. The reported index is flat and column-major, so element
        // 12 is m03.
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance)) {
            return testing::AssertionFailure() << "element " << i << " differs:\n"
                                               << actual.ToString() << "vs\n"
                                               << expected.ToString();
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace mathtest
