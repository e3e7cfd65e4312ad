#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace rb {

// Column-major 4x4 matrix, as OpenGL takes it: m[column * 4 + row].
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 Translation(const Vec3& t);
    static Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);
    // Maps the box [left, right] x [bottom, top] x [-near, -far] (view looks down -z) to clip space.
    static Mat4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    float& At(int row, int column) { return m[column * 4 + row]; }
    float At(int row, int column) const { return m[column * 4 + row]; }

    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(const Vec3& p) const;
    Vec3 MultiplyVector(const Vec3& v) const;
    // General inverse; identity for a singular matrix.
    Mat4 Inverse() const;
};

} // namespace rb
