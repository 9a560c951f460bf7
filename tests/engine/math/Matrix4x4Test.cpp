/*
 * Checks 4x4 matrices as transforms, as storage and as projections. A shared set of poses is
 * turned into matrices whose results are compared with the same work done directly on vectors and
 * quaternions, so the two paths confirm each other. The matrices multiply column vectors, so in a
 * product the rightmost factor acts first. The projection cases fix the sign and range of depth,
 * and the storage test fixes which index means row and which means column.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathTestUtil.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using mathtest::Near;
using mathtest::NearMatrix;

namespace {

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// The poses go from identity over a quarter turn to a general rotation with uneven scale, and end
// with a mirrored one whose x scale is negative.
const Pose kPoses[] = {
    {{0, 0, 0}, Quaternion::identity, {1, 1, 1}},
    {{1, 2, 3}, Quaternion::Euler(0, 90, 0), {1, 2, 3}},
    {{-5, 0.5f, 12}, Quaternion::Euler(33, -120, 75), {0.5f, 4, 1.5f}},
    {{0, -1, 0}, Quaternion::AngleAxis(200, {1, 2, -1}), {-1, 1, 2}},
};

}  // namespace

TEST(Matrix4x4, TrsTransformsAndInverts) {
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.3f, -2, 7}};
    for (const Pose& pose : kPoses) {
        Matrix4x4 m = Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
        SCOPED_TRACE(m.ToString());
        // Both orders are checked, since the inverse has to cancel the matrix from either side.
        EXPECT_TRUE(NearMatrix(m * m.inverse(), Matrix4x4::identity));
        EXPECT_TRUE(NearMatrix(m.inverse() * m, Matrix4x4::identity));
        // Scale acts first, then rotation, then translation. Any other order would stretch along
        // the wrong axes or turn the offset.
        EXPECT_TRUE(NearMatrix(m, Matrix4x4::Translate(pose.position) * Matrix4x4::Rotate(pose.rotation) *
                                      Matrix4x4::Scale(pose.scale)));
        // Rotation and translation leave the determinant alone, so it is the product of the
        // scales; for the mirrored pose -1 * 1 * 2 = -2.
        EXPECT_NEAR(m.determinant(), pose.scale.x * pose.scale.y * pose.scale.z, 1e-4f);
        for (const Vector3& p : points) {
            Vector3 expected = pose.rotation * Vector3::Scale(p, pose.scale) + pose.position;
            EXPECT_TRUE(Near(m.MultiplyPoint(p), expected));
            EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected));
            // A vector is a direction, so the translation is left out.
            EXPECT_TRUE(Near(m.MultiplyVector(p), pose.rotation * Vector3::Scale(p, pose.scale)));
            EXPECT_TRUE(Near(m.inverse().MultiplyPoint(expected), p));
            // The w of 1 is what lets the translation column take part.
            EXPECT_TRUE(Near(Vector3(m * Vector4(p.x, p.y, p.z, 1)), expected));
        }
    }
}

TEST(Matrix4x4, StorageIsColumnMajor) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {1, 1, 1});
    EXPECT_EQ(m.m03, 1.0f);
    EXPECT_EQ(m.m13, 2.0f);
    EXPECT_EQ(m.m23, 3.0f);
    // The flat index is column * 4 + row, so 12 is row 0 of column 3. The two-argument form takes
    // the row first.
    EXPECT_EQ(m[12], 1.0f);
    EXPECT_EQ(m(1, 3), 2.0f);
    EXPECT_TRUE(m.GetColumn(3).Equals(Vector4(1, 2, 3, 1)));
    // The quarter turn about y sends z to x, hence the 1 in the third place; the last 1 is the x
    // translation.
    EXPECT_TRUE(m.GetRow(0) == Vector4(0, 0, 1, 1));
    EXPECT_TRUE(m.GetPosition().Equals(Vector3(1, 2, 3)));
    EXPECT_TRUE(m.transpose().GetColumn(0) == m.GetRow(0));
    m.SetRow(3, {4, 5, 6, 7});
    // The digits in a field name are row, then column: m31 is the second value of row 3.
    EXPECT_EQ(m.m31, 5.0f);
    m.SetColumn(0, {8, 9, 10, 11});
    EXPECT_EQ(m.m20, 10.0f);
    EXPECT_TRUE(Matrix4x4::identity.isIdentity());
    // A default matrix is all zeros and not the identity, so it cannot serve as a neutral
    // transform.
    EXPECT_TRUE(Matrix4x4() == Matrix4x4::zero);
}

TEST(Matrix4x4, DecomposesRotationAndScale) {
    for (const Pose& pose : kPoses) {
        if (pose.scale.x < 0) continue;  // a mirrored matrix has no pure rotation
        Matrix4x4 m = Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
        EXPECT_TRUE(mathtest::SameRotation(m.rotation(), pose.rotation, 1e-3f));
        EXPECT_TRUE(Near(m.lossyScale(), pose.scale));
    }
}

TEST(Matrix4x4, SingularMatrixInvertsToZero) {
    Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.determinant(), 0.0f);
    // The tolerance of 0 demands exact zeros, so a division by the zero determinant would show up
    // as infinity or NaN.
    EXPECT_TRUE(NearMatrix(flat.inverse(), Matrix4x4::zero, 0.0f));
}

TEST(Matrix4x4, ProjectionsMapToOpenGlClipSpace) {
    struct Case {
        const char* what;
        Matrix4x4 projection;
        Vector3 viewPoint;
        Vector3 ndc;
    };
    // The near plane lies at distance 1, so t is also its half height, and the aspect of 2 makes
    // its half width 2 * t.
    float t = std::tan(30.0f * engine::Mathf::Deg2Rad);  // half of a 60 degree field of view
    Matrix4x4 ortho = Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 100);
    Matrix4x4 persp = Matrix4x4::Perspective(60, 2, 1, 101);
    // The view looks along -z: the near plane maps to depth -1 and the far plane to 1.
    // Orthographic depth is linear, so halfway, at 50.05, it is 0. In perspective a point 10 away
    // gets (10.2 - 2.02) / 10 = 0.818.
    const Case cases[] = {
        {"ortho near corner", ortho, {2, 1, -0.1f}, {1, 1, -1}},
        {"ortho far corner", ortho, {-2, -1, -100}, {-1, -1, 1}},
        {"ortho centre", ortho, {0, 0, -50.05f}, {0, 0, 0}},
        {"perspective near corner", persp, {2 * t, t, -1}, {1, 1, -1}},
        {"perspective far corner", persp, {-2 * t * 101, t * 101, -101}, {-1, 1, 1}},
        {"perspective centre", persp, {0, 0, -10}, {0, 0, 1.02f - 0.202f}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(c.projection.MultiplyPoint(c.viewPoint), c.ndc)) << c.what;
    // Perspective puts -z into w.
    EXPECT_TRUE(Near(persp * Vector4(0, 0, -10, 1), Vector4(0, 0, 8.18f, 10)));
}

TEST(Matrix4x4, LookAtPlacesForwardTowardsTheTarget) {
    Vector3 from(1, 2, 3);
    Vector3 to(4, 2, 7);
    Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::up);
    // The target is offset by (3, 0, 4), which is 5 long, so 5 units along local z land on it
    // exactly if the matrix adds no scale.
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3(0, 0, 5)), to));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::up), Vector3::up));
    EXPECT_TRUE(Near(m.GetPosition(), from));
}
