/*
 * Implements construction, element access, inversion, decomposition and multiplication of 4x4
 * matrices. Indexed access goes through the table of member pointers, either checked by the
 * subscript operators or unchecked in the inner loops. Inversion and determinant share one
 * cofactor expansion carried out in double. The rotating factories turn a quaternion into three
 * columns with RotationColumns and assemble them with FromColumns, while the projections fill in
 * single fields. Column and row access with a bad index is logged, then reads zero or writes
 * nothing.
 */
#include "engine/core/math/Matrix4x4.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

using Elements = std::array<double, 16>;  // column-major

// Unchecked element access for the loops below.
float At(const Matrix4x4& m, int row, int column) {
    // Callers must keep both indices in 0..3. Row 1, column 2 maps to slot 1 + 2 * 4 = 9, which is
    // m12.
    return m.*detail::kMatrixFields[row + column * 4];
}

// Widening matters because the cofactors subtract products of similar size. It also rules out
// overflow for finite floats, since a product of four of them stays near 1e154 at most.
Elements ToElements(const Matrix4x4& m) {
    Elements e{};
    for (int i = 0; i < 16; ++i)
        e[i] = m.*detail::kMatrixFields[i];
    return e;
}

// Cofactor expansion: inv holds the adjugate, the return value is the determinant.
double Adjugate(const Elements& m, Elements& inv) {
    // Each entry is a signed 3x3 minor stored already transposed, so dividing by the determinant
    // gives the inverse directly. For example inv[4], at row 0 and column 1, uses just the
    // elements outside row 1 and column 0.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Expands along column 0, pairing m[0..3] with row 0 of the adjugate. For a scale of (2, 3, 4)
    // this is 2 * 12 = 24.
    return m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
}

// Columns of the rotation matrix of a unit quaternion.
void RotationColumns(const Quaternion& q, Vector3& c0, Vector3& c1, Vector3& c2) {
    // Doubling the components first lets each product below serve as a finished term. The
    // quaternion is not normalized here, so one that isn't unit length can yield stretched
    // columns. A quarter turn about y has y = w = 0.7071, so yy and wy are 1, c0 becomes (0, 0,
    // -1) and c2 becomes (1, 0, 0).
    float x = q.x * 2.0f, y = q.y * 2.0f, z = q.z * 2.0f;
    float xx = q.x * x, yy = q.y * y, zz = q.z * z;
    float xy = q.x * y, xz = q.x * z, yz = q.y * z;
    float wx = q.w * x, wy = q.w * y, wz = q.w * z;
    c0 = {1.0f - (yy + zz), xy + wz, xz - wy};
    c1 = {xy - wz, 1.0f - (xx + zz), yz + wx};
    c2 = {xz + wy, yz - wx, 1.0f - (xx + yy)};
}

Matrix4x4 FromColumns(const Vector3& c0, const Vector3& c1, const Vector3& c2, const Vector3& position) {
    // The w values make the bottom row 0, 0, 0, 1, which keeps the matrix affine and the
    // perspective divide in MultiplyPoint equal to 1.
    return {Vector4(c0.x, c0.y, c0.z, 0.0f), Vector4(c1.x, c1.y, c1.z, 0.0f), Vector4(c2.x, c2.y, c2.z, 0.0f),
            Vector4(position.x, position.y, position.z, 1.0f)};
}

}  // namespace

Vector4 Matrix4x4::GetColumn(int index) const {
    if (index < 0 || index >= 4) {
        detail::LogBadComponentIndex("Matrix4x4 column", index);
        return Vector4::zero;
    }
    const Matrix4x4& m = *this;
    // A column is four consecutive elements: column 1 is slots 4 to 7.
    return {m[index * 4], m[index * 4 + 1], m[index * 4 + 2], m[index * 4 + 3]};
}

Vector4 Matrix4x4::GetRow(int index) const {
    if (index < 0 || index >= 4) {
        detail::LogBadComponentIndex("Matrix4x4 row", index);
        return Vector4::zero;
    }
    const Matrix4x4& m = *this;
    // A row steps by four through column-major storage: row 1 is slots 1, 5, 9 and 13.
    return {m[index], m[index + 4], m[index + 8], m[index + 12]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
    // A bad index leaves the matrix unchanged. Without this check, the element operator would send
    // out-of-range writes to m00.
    if (index < 0 || index >= 4) {
        detail::LogBadComponentIndex("Matrix4x4 column", index);
        return;
    }
    for (int i = 0; i < 4; ++i)
        (*this)[index * 4 + i] = column[i];
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    if (index < 0 || index >= 4) {
        detail::LogBadComponentIndex("Matrix4x4 row", index);
        return;
    }
    for (int i = 0; i < 4; ++i)
        (*this)[index + i * 4] = row[i];
}

Matrix4x4 Matrix4x4::inverse() const {
    Elements inv{};
    double det = Adjugate(ToElements(*this), inv);
    // The finite test catches NaN or infinite elements, which the zero comparison misses. Only an
    // exactly zero determinant counts as singular, so a nearly flat matrix is still inverted.
    if (det == 0.0 || !std::isfinite(det)) return zero;
    Matrix4x4 result;
    // The division happens in double and is narrowed once per element.
    for (int i = 0; i < 16; ++i)
        result[i] = static_cast<float>(inv[i] / det);
    return result;
}

float Matrix4x4::determinant() const {
    Elements inv{};
    return static_cast<float>(Adjugate(ToElements(*this), inv));
}

Matrix4x4 Matrix4x4::transpose() const {
    // A separate result is needed because writing in place would overwrite elements still to be
    // read.
    Matrix4x4 result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            result(c, r) = (*this)(r, c);
    return result;
}

bool Matrix4x4::isIdentity() const {
    // The comparison is exact, unlike operator==, so a matrix with slight rounding error is not
    // the identity. NaN also fails it.
    for (int i = 0; i < 16; ++i)
        if ((*this)[i] != identity[i]) return false;
    return true;
}

Quaternion Matrix4x4::rotation() const {
    // Normalizing each column strips the scale, because the basis conversion expects unit right,
    // up and forward axes.
    Vector3 c0 = Vector3(m00, m10, m20).normalized();
    Vector3 c1 = Vector3(m01, m11, m21).normalized();
    Vector3 c2 = Vector3(m02, m12, m22).normalized();
    return detail::QuaternionFromBasis(c0, c1, c2);
}

Vector3 Matrix4x4::lossyScale() const {
    // Lengths carry no sign, so a matrix built with scale (-2, 1, 1) reports (2, 1, 1).
    return {Vector3(m00, m10, m20).magnitude(), Vector3(m01, m11, m21).magnitude(),
            Vector3(m02, m12, m22).magnitude()};
}

std::string Matrix4x4::ToString() const {
    return ToString(5);
}

std::string Matrix4x4::ToString(int decimals) const {
    std::string text;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            text += detail::FormatFixed((*this)(r, c), decimals);
            // The last element of each row gets a newline, so the text ends with one too.
            text += c < 3 ? '\t' : '\n';
        }
    }
    return text;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
    Vector3 c0, c1, c2;
    RotationColumns(q, c0, c1, c2);
    // Scaling whole columns equals multiplying the rotation by a scale on its right, so no matrix
    // product is needed. With s.x = 2 the local x axis maps to twice c0. The quaternion should be
    // unit length.
    return FromColumns(c0 * s.x, c1 * s.y, c2 * s.z, pos);
}

Matrix4x4 Matrix4x4::Translate(const Vector3& vector) {
    return FromColumns(Vector3::right, Vector3::up, Vector3::forward, vector);
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    Vector3 c0, c1, c2;
    RotationColumns(q, c0, c1, c2);
    return FromColumns(c0, c1, c2, Vector3::zero);
}

Matrix4x4 Matrix4x4::Scale(const Vector3& vector) {
    return FromColumns({vector.x, 0, 0}, {0, vector.y, 0}, {0, 0, vector.z}, Vector3::zero);
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // Starting from identity keeps w at 1, so no perspective divide takes effect. Opposite bounds
    // must differ, as each difference is a divisor. With near 1 and far 11, m22 is -0.2 and m23 is
    // -1.2, so z = -1 maps to -1 and z = -11 to 1.
    Matrix4x4 m = identity;
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    // Dividing pi by 360 halves the angle and converts it to radians in one step; 90 degrees gives
    // a cotangent of 1.
    double cotangent = 1.0 / std::tan(fov * (std::numbers::pi / 360.0));
    double deltaZ = double(zNear) - zFar;
    // Starts from zeros, not identity, because m33 must stay 0.
    Matrix4x4 m;
    m.m00 = static_cast<float>(cotangent / aspect);
    m.m11 = static_cast<float>(cotangent);
    // With near 1 and far 3, deltaZ is -2, m22 is -2 and m23 is -3. A point at z = -1 gets -1 with
    // w = 1, and one at z = -3 gets 3 with w = 3, so the divided depths are -1 and 1.
    m.m22 = static_cast<float>((double(zFar) + zNear) / deltaZ);
    m.m23 = static_cast<float>(2.0 * zNear * zFar / deltaZ);
    // Makes w equal to -z, the distance in front of the viewer, so the later divide shrinks far
    // objects.
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    Vector3 c0, c1, c2;
    // If from equals to, LookRotation logs and returns identity, leaving just the translation.
    RotationColumns(Quaternion::LookRotation(to - from, up), c0, c1, c2);
    return FromColumns(c0, c1, c2, from);
}

Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs) {
    // Results go to a separate matrix, so an operand may be assigned from its own product. Each
    // element is a row of lhs times a column of rhs, which means rhs acts on a vector first.
    Matrix4x4 result;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            result.*detail::kMatrixFields[r + c * 4] =
                At(lhs, r, 0) * At(rhs, 0, c) + At(lhs, r, 1) * At(rhs, 1, c) +
                At(lhs, r, 2) * At(rhs, 2, c) + At(lhs, r, 3) * At(rhs, 3, c);
        }
    }
    return result;
}

bool operator==(const Matrix4x4& lhs, const Matrix4x4& rhs) {
    for (int c = 0; c < 4; ++c)
        if (!(lhs.GetColumn(c) == rhs.GetColumn(c))) return false;
    return true;
}

}  // namespace engine
