/*
 * Converts rotations between quaternions, Euler angles, angle and axis, directions and basis axes,
 * and blends between them. The arithmetic runs in double and is narrowed to float at the end.
 * Results that may be off unit length pass through NormalizedToFloat, which falls back to identity
 * for unusable input. LookRotation builds three axes for FromBasis, which also serves matrices
 * through detail::QuaternionFromBasis, and hands parallel directions to FromToRotation. The
 * clamped blends limit t and forward to the unclamped ones.
 */
#include "engine/core/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;
// Below this cos(x) the y/z split of Euler angles is dominated by float noise and z is set to 0.
// 5e-4 balances the rounding error of the regular path against the error of snapping (both ~0.03 deg).
constexpr double kGimbalCos = 5e-4;

struct Double3 {
    double x, y, z;
};

Double3 ToDouble(const Vector3& v) {
    return {v.x, v.y, v.z};
}
double Dot3(const Double3& a, const Double3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Double3 Cross3(const Double3& a, const Double3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length3(const Double3& v) {
    return std::sqrt(Dot3(v, v));
}
Double3 Divide(const Double3& v, double d) {
    return {v.x / d, v.y / d, v.z / d};
}

// Only narrows, without normalizing, so callers must supply components that already have unit
// length.
Quaternion ToFloat(double x, double y, double z, double w) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
}

// Normalizes in double; a zero quaternion gives identity.
Quaternion NormalizedToFloat(double x, double y, double z, double w) {
    double n = std::sqrt(x * x + y * y + z * z + w * w);
    // The finite test also catches NaN and infinity, so bad components do not spread into the
    // result.
    if (n == 0.0 || !std::isfinite(n)) return Quaternion::identity;
    return ToFloat(x / n, y / n, z / n, w / n);
}

Quaternion FromBasis(const Double3& r, const Double3& u, const Double3& f) {
    // Matrix element m[row][col] with columns right, up, forward.
    double m00 = r.x, m10 = r.y, m20 = r.z;
    double m01 = u.x, m11 = u.y, m21 = u.z;
    double m02 = f.x, m12 = f.y, m22 = f.z;
    // For a rotation matrix the trace is 4w² - 1. The branches pick a component whose magnitude is
    // at least one half, so s, four times that magnitude, is never a small divisor.
    double trace = m00 + m11 + m22;
    double x, y, z, w;
    if (trace > 0.0) {
        // Here s is 4|w|, and differences of mirrored elements, such as m21 - m12 = 4xw, give the
        // other components.
        double s = std::sqrt(trace + 1.0) * 2.0;
        w = 0.25 * s;
        x = (m21 - m12) / s;
        y = (m02 - m20) / s;
        z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        // The x component is largest and s is 4|x|. A half turn about x has diagonal 1, -1, -1, so
        // s = 2 * 2 = 4, x = 1 and the rest are 0.
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        w = (m21 - m12) / s;
        x = 0.25 * s;
        y = (m01 + m10) / s;
        z = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        w = (m02 - m20) / s;
        x = (m01 + m10) / s;
        y = 0.25 * s;
        z = (m12 + m21) / s;
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        w = (m10 - m01) / s;
        x = (m02 + m20) / s;
        y = (m12 + m21) / s;
        z = 0.25 * s;
    }
    // Normalizing absorbs small errors from axes that are not perfectly perpendicular or unit
    // length.
    return NormalizedToFloat(x, y, z, w);
}

// Degrees in [0, 360), with no negative zero.
float WrapDegrees(double radians) {
    double degrees = radians * kRadToDeg;
    // The remainder keeps the sign of its input, so -90 stays negative until the next line makes
    // it 270.
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0.0) degrees += 360.0;
    auto result = static_cast<float>(degrees);
    // A tiny negative angle plus 360 can round to exactly 360 when narrowed, so the range is
    // checked again in float.
    if (result >= 360.0f) result -= 360.0f;
    // Negative zero compares equal to zero and is replaced by the positive one.
    return result == 0.0f ? 0.0f : result;
}

}  // namespace

Quaternion detail::QuaternionFromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    // The axes should be unit length and mutually perpendicular; they are not normalized one by
    // one here.
    return FromBasis(ToDouble(right), ToDouble(up), ToDouble(forward));
}

std::string Quaternion::ToString() const {
    return ToString(5);
}

std::string Quaternion::ToString(int decimals) const {
    return "(" + detail::FormatFixed(x, decimals) + ", " + detail::FormatFixed(y, decimals) + ", " +
           detail::FormatFixed(z, decimals) + ", " + detail::FormatFixed(w, decimals) + ")";
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // Quaternions use half angles. The product turns about z first, then x, then y. Euler(0, 90,
    // 0) leaves only y = sin 45 and w = cos 45, both 0.7071.
    double hx = x * kDegToRad * 0.5;
    double hy = y * kDegToRad * 0.5;
    double hz = z * kDegToRad * 0.5;
    double sx = std::sin(hx), cx = std::cos(hx);
    double sy = std::sin(hy), cy = std::cos(hy);
    double sz = std::sin(hz), cz = std::cos(hz);
    // qY * qX * qZ written out.
    return ToFloat(cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
                   cy * cx * cz + sy * sx * sz);
}

Vector3 Quaternion::eulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    // The matrix formulas below hold for unit quaternions, so the length is divided out first. A
    // zero or non-finite quaternion reports zero angles.
    double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (n == 0.0 || !std::isfinite(n)) return Vector3::zero;
    qx /= n;
    qy /= n;
    qz /= n;
    qw /= n;

    // The rotation matrix entries the decomposition needs (R = Ry * Rx * Rz).
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m01 = 2.0 * (qx * qy - qw * qz);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    double sinX = -m12;
    // m02 and m22 are sin(y) and cos(y), each times cos(x), so their hypotenuse is |cos(x)|. Being
    // non-negative, it confines x to -90..90 before wrapping: Euler(100, 0, 0) reads back as the
    // equivalent (80, 180, 180).
    double cosX = std::hypot(m02, m22);
    double ex, ey, ez;
    if (cosX > kGimbalCos) {
        ex = std::atan2(sinX, cosX);
        // The shared factor cos(x) cancels inside atan2, which is why it must not be close to zero
        // on this path.
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else if (sinX > 0.0) {
        // x = +90: only y - z is defined.
        ex = kPi * 0.5;
        // With x at 90, m01 and m00 reduce to the sine and cosine of y - z. Angles y = 50 and z =
        // 20 come back as y = 30 and z = 0.
        ey = std::atan2(m01, m00);
        ez = 0.0;
    } else {
        // x = -90: only y + z is defined.
        ex = -kPi * 0.5;
        // With x at -90, m01 is minus the sine of y + z, hence the negation. Angles y = 50 and z =
        // 20 come back as y = 70 and z = 0.
        ey = std::atan2(-m01, m00);
        ez = 0.0;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = normalized();
    double s = std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z);
    // Using atan2 with both sine and cosine stays accurate for small angles, where an arccosine of
    // w would lose digits. A negative w gives an angle above 180.
    angle = static_cast<float>(2.0 * std::atan2(s, double(q.w)) * kRadToDeg);
    if (s > 0.0) {
        axis = {static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s)};
    } else {
        // Without a vector part no axis is defined, so a fixed one is supplied.
        axis = Vector3::right;
    }
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    Double3 a = ToDouble(axis);
    double mag = Length3(a);
    // An axis too short to give a direction yields no rotation and avoids dividing by its length.
    if (mag <= Vector3::kEpsilon) return identity;
    double half = angle * kDegToRad * 0.5;
    // Dividing the sine by the axis length normalizes the axis in the same step. For 180 degrees
    // about (0, 2, 0), s is 0.5 and y becomes 1.
    double s = std::sin(half) / mag;
    return ToFloat(a.x * s, a.y * s, a.z * s, std::cos(half));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    Double3 f = ToDouble(forward);
    double fLength = Length3(f);
    if (fLength <= Vector3::kEpsilon || !std::isfinite(fLength)) {
        Log::Info("Look rotation viewing vector is zero");
        return identity;
    }
    Double3 zAxis = Divide(f, fLength);
    Double3 up = ToDouble(upwards);
    // Up cross forward gives the right axis: (0, 1, 0) and (0, 0, 1) give (1, 0, 0).
    Double3 xAxis = Cross3(up, zAxis);
    double xLength = Length3(xAxis);
    // The cross product's length is the length of up times the sine of the angle between them, so
    // scaling the limit by up tests the angle alone. The negated comparison also sends a zero or
    // NaN up to the fallback.
    if (!(xLength > 1e-6 * Length3(up))) {
        // Up is parallel to forward (or zero): turn the forward axis straight onto the view direction.
        return FromToRotation(Vector3::forward, forward);
    }
    xAxis = Divide(xAxis, xLength);
    // The second cross product replaces the given up with one perpendicular to the view direction,
    // so the argument only decides the roll. Two perpendicular unit axes make it unit length
    // already.
    return FromBasis(xAxis, Cross3(zAxis, xAxis), zAxis);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Double3 f = ToDouble(from);
    Double3 t = ToDouble(to);
    double fLength = Length3(f);
    double tLength = Length3(t);
    if (fLength == 0.0 || tLength == 0.0 || !std::isfinite(fLength) || !std::isfinite(tLength))
        return identity;
    f = Divide(f, fLength);
    t = Divide(t, tLength);
    double d = Dot3(f, t);
    Double3 c = Cross3(f, t);
    // Opposite vectors would make both c and 1 + d vanish, leaving no axis to normalize.
    if (d < 0.0 && Length3(c) < 1e-10) {
        // Opposite directions: half a turn about an axis perpendicular to `from`, built from the
        // coordinate axis least aligned with it.
        double ax = std::fabs(f.x), ay = std::fabs(f.y), az = std::fabs(f.z);
        Double3 e =
            (ax <= ay && ax <= az) ? Double3{1, 0, 0} : (ay <= az ? Double3{0, 1, 0} : Double3{0, 0, 1});
        // The least aligned axis keeps this cross product well away from zero. For f = (0, 0, 1)
        // the choice is x and the axis becomes (0, 1, 0).
        Double3 axis = Cross3(f, e);
        // A w of 0 means a half turn.
        return NormalizedToFloat(axis.x, axis.y, axis.z, 0.0);
    }
    // The cross product and 1 + d are the half-angle quaternion times 2cos(θ/2), and normalizing
    // removes that factor without trigonometry. Equal directions give (0, 0, 0, 2), hence
    // identity.
    return NormalizedToFloat(c.x, c.y, c.z, 1.0 + d);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    double dot = double(a.x) * bx + double(a.y) * by + double(a.z) * bz + double(a.w) * bw;
    if (dot < 0.0) {
        // A quaternion and its negation are the same rotation, so flipping b makes the blend take
        // the shorter way. At t = 1 the result can therefore be b with every sign reversed.
        bx = -bx;
        by = -by;
        bz = -bz;
        bw = -bw;
        dot = -dot;
    }
    double wa, wb;
    // Near-equal inputs would make the sine divisor below approach zero.
    if (dot > 0.9999) {
        // Nearly the same rotation: a normalized lerp is exact to float precision here.
        wa = 1.0 - t;
        wb = t;
    } else {
        double theta = std::acos(std::min(dot, 1.0));
        double sinTheta = std::sin(theta);
        // These weights keep the turning speed constant in t. For theta = 60 degrees and t = 0.5,
        // both are sin 30 / sin 60 = 0.577.
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return NormalizedToFloat(wa * a.x + wb * bx, wa * a.y + wb * by, wa * a.z + wb * bz, wa * a.w + wb * bw);
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // The sign takes the shorter way, as in SlerpUnclamped. Linear weights avoid trigonometry, but
    // the turning speed varies with t.
    double sign = Dot(a, b) < 0.0f ? -1.0 : 1.0;
    double wa = 1.0 - t;
    double wb = sign * t;
    return NormalizedToFloat(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                             wa * a.w + wb * b.w);
}

}  // namespace engine
