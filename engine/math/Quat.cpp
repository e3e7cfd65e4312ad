/*
 * Builds, combines, blends and reads back rotations held as quaternions. Euler goes through
 * AngleAxis and the product, and EulerAngles undoes that exact order, so the two must change
 * together. Results that rounding or blending can pull off unit length pass through Normalized,
 * since the rotation formulas assume unit length. Angles are degrees at the interface and radians
 * inside.
 */
#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>

namespace rb {

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

// fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // fmod of a tiny negative rounds up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
} // namespace

Quat Quat::Euler(const Vec3& degrees) {
    Quat qx = AngleAxis(degrees.x, {1, 0, 0});
    Quat qy = AngleAxis(degrees.y, {0, 1, 0});
    Quat qz = AngleAxis(degrees.z, {0, 0, 1});
    return qy * qx * qz;
}

// A unit quaternion holds half the angle: 90 degrees about z gives z = w = 0.7071.
Quat Quat::AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = axis.Normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    float d = Vec3::Dot(a, b);
    if (d > 0.999999f) return Identity();
    // Near a half turn both the cross product and 1 + d vanish, leaving Normalized below no
    // direction to recover.
    if (d < -0.999999f) {
        // Opposite directions: turn half way round any axis perpendicular to a.
        Vec3 axis = Vec3::Cross({1, 0, 0}, a);
        // The first cross product is zero when a lies along x; y is then certain to be
        // perpendicular enough.
        if (axis.SqrLength() < 1e-6f) axis = Vec3::Cross({0, 1, 0}, a);
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::Cross(a, b);
    // This is the half-angle quaternion before scaling: x to y gives (0, 0, 1, 1), which
    // normalises to 90 degrees about z. A zero input gives c = 0 and d = 0, hence identity.
    return Quat{c.x, c.y, c.z, 1 + d}.Normalized();
}

Quat Quat::Slerp(const Quat& a, const Quat& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Quat end = b;
    float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; negating one end keeps the blend on the shorter arc.
    if (cosTheta < 0) {
        end = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float wa, wb;
    // For nearly equal rotations sin(theta) nears 0 and the division below would break down, so
    // the weights turn linear.
    if (cosTheta > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        float theta = std::acos(cosTheta);
        float s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quat{a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb}
        .Normalized();
}

Quat Quat::Nlerp(const Quat& a, const Quat& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float sign = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0 ? -1.0f : 1.0f;
    const float wa = 1 - t, wb = t * sign;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

Quat Quat::LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 f = forward.Normalized();
    if (f.SqrLength() == 0) return Identity();
    Vec3 right = Vec3::Cross(up, f);
    // The cross product vanishes when up is zero or parallel to f, so no right axis can be
    // derived.
    if (right.SqrLength() < 1e-12f) return FromToRotation(Vec3::Forward(), f);
    right = right.Normalized();
    const Vec3 u = Vec3::Cross(f, right);
    // Rotation matrix with columns right, u, f, turned into a quaternion.
    const float m00 = right.x, m01 = u.x, m02 = f.x;
    const float m10 = right.y, m11 = u.y, m12 = f.y;
    const float m20 = right.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // Each branch takes the root for a component that is large enough to divide by. Forward -z
    // with up +y has trace -1 and m11 = 1, so s = 4 and q = (0, 1, 0, 0), a half turn about y.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

float Quat::Angle(const Quat& a, const Quat& b) {
    // The absolute value treats q and -q as equal; the min keeps rounding above 1 from making acos
    // return NaN.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

Vec3 Quat::EulerAngles() const {
    // Inverse of q = y * x * z: read x from the rotated forward/up axes.
    float sinX = 2.0f * (w * x - y * z);
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sinX) > 0.9999f) {
        // Gimbal lock: fold z into y.
        ex = std::copysign(90.0f, sinX);
        // Only y - z (at x = 90) or y + z (at x = -90) is still defined here: Euler(90, 30, 10)
        // reads back as (90, 20, 0).
        ey = std::atan2(-2.0f * (x * z - w * y), 1 - 2.0f * (y * y + z * z)) * kRadToDeg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.0f * (x * z + w * y), 1 - 2.0f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.0f * (x * y + w * z), 1 - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quat Quat::Normalized() const {
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-8f) return Identity();
    return {x / len, y / len, z / len, w / len};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expanded form of q * v * inverse(q) using two cross products; it holds only for a unit
// quaternion.
Vec3 Quat::operator*(const Vec3& v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

} // namespace rb
