/*
 * Checks rotations by applying them to vectors or by the angle between them, and that an inverted
 * matrix takes a transformed point back to its start.
 */
#include "engine/math/Quat.h"

#include "engine/math/Mat4.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
} // namespace

TEST(Quat, EulerRoundTripsIntoZeroTo360) {
    const Vec3 cases[] = {{0, 0, 0},      {10, 20, 30},    {0, 0, 350},
                          {45, 300, 120}, {-30, -60, -90}, {0, 0, -0.0001f}};
    for (const Vec3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        Vec3 back = Quat::Euler(e).EulerAngles();
        for (float v : {back.x, back.y, back.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
        // One rotation can be written as several angle triples, so the rotations are compared and
        // not the numbers.
        EXPECT_LT(Quat::Angle(Quat::Euler(back), Quat::Euler(e)), 0.05f);
    }
}

TEST(Quat, EulerAppliesZThenXThenY) {
    // z 90 turns x to y; then x 90 turns y to z.
    ExpectNear(Quat::Euler(90, 0, 90) * Vec3{1, 0, 0}, {0, 0, 1});
}

TEST(Quat, FromToRotationHandlesOppositeDirections) {
    // Opposite vectors have a zero cross product and so give no axis; some perpendicular one has
    // to be chosen.
    ExpectNear(Quat::FromToRotation({0, 1, 0}, {0, -1, 0}) * Vec3{0, 1, 0}, {0, -1, 0});
    ExpectNear(Quat::FromToRotation({1, 0, 0}, {0, 1, 0}) * Vec3{1, 0, 0}, {0, 1, 0});
}

TEST(Mat4, InverseUndoesTRS) {
    Mat4 m = Mat4::TRS({3, -2, 1}, Quat::Euler(10, 20, 30), {2, 0.5f, 1});
    Vec3 p{5, 7, -1};
    ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p);
}
