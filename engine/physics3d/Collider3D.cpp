/*
 * Turns collider fields into world-size shapes and finds the nearest point on them. ClosestPoint
 * takes a world point into the shape's rotated frame, clamps it there and carries it back. The
 * physics world builds its Bullet shapes from the same Scaled results.
 */
#include "engine/physics3d/Collider3D.h"

#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/CapsuleCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <cmath>

namespace rb {

namespace {

Vec3 Abs(const Vec3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
float Along(const Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Pulls a point outside a ball of the given radius around origin onto its surface.
Vec3 IntoBall(const Vec3& point, const Vec3& origin, float radius) {
    Vec3 offset = point - origin;
    float length = offset.Length();
    // A zero length ends in the first branch, as Scaled never gives a negative radius, so the
    // division never meets it.
    return length <= radius ? point : origin + offset * (radius / length);
}

// The nearest point of the shape to a point, both in the shape's frame (rotated, world units).
Vec3 ClosestOnShape(const Collider3D::ScaledShape& s, const Vec3& p) {
    using Kind = Collider3D::ScaledShape::Kind;
    switch (s.kind) {
    case Kind::Box:
        return {std::clamp(p.x, -s.halfExtents.x, s.halfExtents.x),
                std::clamp(p.y, -s.halfExtents.y, s.halfExtents.y),
                std::clamp(p.z, -s.halfExtents.z, s.halfExtents.z)};
    case Kind::Sphere:
        return IntoBall(p, {}, s.radius);
    case Kind::Capsule: {
        // With axis 1 and halfSegment 0.5, a point at y 2 clamps to 0.5, and the ball there stands
        // for the cap.
        float along = std::clamp(Along(p, s.axis), -s.halfSegment, s.halfSegment);
        Vec3 onSegment{s.axis == 0 ? along : 0, s.axis == 1 ? along : 0, s.axis == 2 ? along : 0};
        return IntoBall(p, onSegment, s.radius);
    }
    }
    return p;
}

} // namespace

Rigidbody* Collider3D::AttachedRigidbody() const {
    for (const Object* o = &GetObject(); o; o = o->Parent())
        if (Rigidbody* rb = o->GetComponent<Rigidbody>(); rb && rb->IsActiveAndEnabled()) return rb;
    return nullptr;
}

Vec3 Collider3D::ClosestPoint(const Vec3& point) const {
    const Transform& t = GetTransform();
    return ClosestPoint(point, t.Position(), t.Rotation());
}

Vec3 Collider3D::ClosestPoint(const Vec3& point, const Vec3& position, const Quat& rotation) const {
    ScaledShape shape = Scaled(GetTransform().LossyScale());
    // The centre comes off after the inverse rotation because it is an offset in the rotated
    // frame, already scaled.
    Vec3 local = rotation.Inverse() * (point - position) - shape.center;
    return position + rotation * (ClosestOnShape(shape, local) + shape.center);
}

Collider3D::ScaledShape BoxCollider::Scaled(const Vec3& scale) const {
    ScaledShape s;
    s.kind = ScaledShape::Kind::Box;
    s.center = Vec3::Scale(center, scale);
    // A mirrored scale must not give negative extents, since std::clamp needs its low bound at or
    // below its high one.
    s.halfExtents = Abs(Vec3::Scale(size, scale)) * 0.5f;
    return s;
}

Collider3D::ScaledShape SphereCollider::Scaled(const Vec3& scale) const {
    Vec3 a = Abs(scale);
    ScaledShape s;
    s.kind = ScaledShape::Kind::Sphere;
    s.center = Vec3::Scale(center, scale);
    // The largest scale wins: radius 0.5 at scale (1, 3, 2) gives 1.5.
    s.radius = std::abs(radius) * std::max({a.x, a.y, a.z});
    return s;
}

Collider3D::ScaledShape CapsuleCollider::Scaled(const Vec3& scale) const {
    Vec3 a = Abs(scale);
    ScaledShape s;
    s.kind = ScaledShape::Kind::Capsule;
    s.axis = std::clamp(direction, 0, 2);
    s.center = Vec3::Scale(center, scale);
    float across = s.axis == 0 ? std::max(a.y, a.z) : s.axis == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y);
    s.radius = std::abs(radius) * across;
    // Height 2 and radius 0.5 at scale 1 give 0.5; a height under two radii gives 0, a plain
    // sphere.
    s.halfSegment = std::max(0.0f, std::abs(height) * Along(a, s.axis) * 0.5f - s.radius);
    return s;
}

} // namespace rb
