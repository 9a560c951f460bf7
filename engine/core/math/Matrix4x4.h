#pragma once
// A 4x4 float matrix acting on column vectors (p' = M * p), stored column by column: the fields run
// m00, m10, m20, m30 (column 0), m01, ... where mRC is row R, column C. Projections produce OpenGL
// clip space: view space looks down -z and depth maps to [-1, 1].
// A default-constructed matrix is all zeros.
#include <string>

#include "engine/core/math/MathFormat.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
                        const Vector4& column3)
        : m00(column0.x),
          m10(column0.y),
          m20(column0.z),
          m30(column0.w),
          m01(column1.x),
          m11(column1.y),
          m21(column1.z),
          m31(column1.w),
          m02(column2.x),
          m12(column2.y),
          m22(column2.z),
          m32(column2.w),
          m03(column3.x),
          m13(column3.y),
          m23(column3.z),
          m33(column3.w) {}

    static const Matrix4x4 zero;
    static const Matrix4x4 identity;

    // Element by row and column; out-of-range indices are logged and read m00.
    float& operator()(int row, int column);
    float operator()(int row, int column) const { return (*const_cast<Matrix4x4*>(this))(row, column); }
    // Element by column-major index (row + 4 * column).
    float& operator[](int index);
    float operator[](int index) const { return (*const_cast<Matrix4x4*>(this))[index]; }

    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, const Vector4& column);
    void SetRow(int index, const Vector4& row);
    constexpr Vector3 GetPosition() const { return {m03, m13, m23}; }

    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const;
    // The rotation of the upper 3x3 part with any scale removed.
    Quaternion rotation() const;
    // The length of each of the first three columns.
    Vector3 lossyScale() const;

    // Full transform with the perspective divide.
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Affine transform (ignores the bottom row).
    constexpr Vector3 MultiplyPoint3x4(const Vector3& point) const {
        return {m00 * point.x + m01 * point.y + m02 * point.z + m03,
                m10 * point.x + m11 * point.y + m12 * point.z + m13,
                m20 * point.x + m21 * point.y + m22 * point.z + m23};
    }
    // Rotation and scale only.
    constexpr Vector3 MultiplyVector(const Vector3& vector) const {
        return {m00 * vector.x + m01 * vector.y + m02 * vector.z,
                m10 * vector.x + m11 * vector.y + m12 * vector.z,
                m20 * vector.x + m21 * vector.y + m22 * vector.z};
    }

    void SetTRS(const Vector3& pos, const Quaternion& q, const Vector3& s) { *this = TRS(pos, q, s); }

    // Rows of five decimals, tab-separated, one line per row.
    std::string ToString() const;
    std::string ToString(int decimals) const;

    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& q, const Vector3& s);
    static Matrix4x4 Translate(const Vector3& vector);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& vector);
    // OpenGL glOrtho: the box maps to [-1, 1] on each axis, -near -> -1 and -far -> +1 in z.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // OpenGL perspective with a vertical field of view in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    // Object-to-world matrix placed at `from` with its +z towards `to` (like LookRotation).
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
    // A singular matrix has no inverse and gives zero.
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
    static float Determinant(const Matrix4x4& m) { return m.determinant(); }

    friend Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs);
    friend constexpr Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
        return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
                m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
                m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
                m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
    }

    // Column by column with Vector4's approximate equality.
    friend bool operator==(const Matrix4x4& lhs, const Matrix4x4& rhs);
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, 1, 0),
                                               Vector4(0, 0, 0, 1)};

namespace detail {
// Fields in column-major order, for indexed access without leaving the object.
inline constexpr float Matrix4x4::*kMatrixFields[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
    &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};
}  // namespace detail

inline float& Matrix4x4::operator[](int index) {
    if (index < 0 || index >= 16) {
        detail::LogBadComponentIndex("Matrix4x4", index);
        return m00;
    }
    return this->*detail::kMatrixFields[index];
}

inline float& Matrix4x4::operator()(int row, int column) {
    if (row < 0 || row >= 4 || column < 0 || column >= 4) {
        detail::LogBadComponentIndex("Matrix4x4", row + column * 4);
        return m00;
    }
    return this->*detail::kMatrixFields[row + column * 4];
}

inline Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    Vector3 r = MultiplyPoint3x4(point);
    float w = 1.0f / (m30 * point.x + m31 * point.y + m32 * point.z + m33);
    return r * w;
}

}  // namespace engine

template <>
struct fmt::formatter<engine::Matrix4x4> : engine::detail::ToStringFormatter<engine::Matrix4x4> {};
