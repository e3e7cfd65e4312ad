#pragma once

#include "engine/math/Vec3.h"

namespace rb {

// Unit quaternion rotation. Euler angles are degrees applied z first, then x, then y
// (q = y * x * z), and read back each in [0, 360).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quat Identity() { return {}; }
    static Quat Euler(const Vec3& degrees);
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    static Quat AngleAxis(float degrees, const Vec3& axis);
    // The shortest rotation that turns direction from into direction to.
    static Quat FromToRotation(const Vec3& from, const Vec3& to);
    static Quat Slerp(const Quat& a, const Quat& b, float t);
    // Linear blend along the shorter way, normalised; t is clamped to [0, 1]. Cheaper than Slerp
    // and close to it for small steps.
    static Quat Nlerp(const Quat& a, const Quat& b, float t);
    // The rotation that points local +z along forward with local +y as near to up as it can be.
    // Identity for a zero forward; forward parallel to up turns +z onto forward by the shortest way.
    static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::Up());
    // Angle in degrees between two rotations.
    static float Angle(const Quat& a, const Quat& b);

    Vec3 EulerAngles() const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;

    Quat operator*(const Quat& o) const;
    Vec3 operator*(const Vec3& v) const;
    bool operator==(const Quat&) const = default;
};

} // namespace rb
