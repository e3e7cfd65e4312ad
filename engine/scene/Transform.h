#pragma once

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <cstdint>

namespace rb {

class Object;

// Position, rotation and scale of an object relative to its parent. World values are derived
// through the parent chain and cached until this transform, one above it or its parent changes,
// so they are always current.
class Transform {
public:
    explicit Transform(Object& owner) : owner(owner) {}

    const Vec3& LocalPosition() const { return localPosition; }
    const Quat& LocalRotation() const { return localRotation; }
    const Vec3& LocalScale() const { return localScale; }
    void SetLocalPosition(const Vec3& p) {
        localPosition = p;
        Touch();
    }
    void SetLocalRotation(const Quat& q) {
        localRotation = q.Normalized();
        Touch();
    }
    void SetLocalScale(const Vec3& s) {
        localScale = s;
        Touch();
    }
    // Degrees, each in [0, 360).
    Vec3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vec3& degrees) {
        localRotation = Quat::Euler(degrees);
        Touch();
    }

    Vec3 Position() const;
    void SetPosition(const Vec3& world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(Quat::Euler(degrees)); }
    // World scale, ignoring any skew a rotated parent adds.
    Vec3 LossyScale() const;

    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    // Turns the object so its local up (or right) axis points along a world direction.
    void SetUp(const Vec3& direction) { SetRotation(Quat::FromToRotation(Up(), direction) * Rotation()); }
    void SetRight(const Vec3& direction) {
        SetRotation(Quat::FromToRotation(Right(), direction) * Rotation());
    }

    Mat4 LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(const Vec3& world) const { return WorldToLocalMatrix().MultiplyPoint(world); }
    // Rotation only: for directions, length kept.
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return Rotation().Inverse() * world; }
    // Rotation and scale: for offsets.
    Vec3 TransformVector(const Vec3& local) const { return LocalToWorldMatrix().MultiplyVector(local); }
    Vec3 InverseTransformVector(const Vec3& world) const {
        return WorldToLocalMatrix().MultiplyVector(world);
    }

    void Translate(const Vec3& worldOffset) { SetPosition(Position() + worldOffset); }
    // Rotates by degrees about a world axis through a world point; position and rotation both change.
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    // Rotates by Euler degrees about the object's own axes.
    void Rotate(const Vec3& degrees) { SetLocalRotation(localRotation * Quat::Euler(degrees)); }

    // A number that differs from every earlier one as soon as the world pose may have changed
    // (a change here or above, or a new parent), so a cache of world values can be checked with
    // one comparison. Equal numbers mean equal world values.
    uint64_t WorldVersion() const;
    // The newest version handed out to any transform: unchanged means no transform was set.
    // A move to another parent that keeps local values shows only in WorldVersion.
    static uint64_t LatestVersion() { return lastVersion; }

    Object& GetObject() const { return owner; }

private:
    struct WorldCache {
        uint64_t version = 0; // the WorldVersion it was filled at; 0 for never
        uint64_t inverseVersion = 0;
        Mat4 matrix;
        Mat4 inverse;
        Vec3 position;
        Quat rotation;
        Vec3 lossyScale;
    };

    const Transform* ParentTransform() const;
    void Touch() { localVersion = ++lastVersion; }
    const WorldCache& World() const;

    // Every transform's versions come from one counter, so a change anywhere yields a number
    // larger than any version handed out before.
    static inline uint64_t lastVersion = 0;

    Object& owner;
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::One();
    mutable uint64_t localVersion = ++lastVersion;
    mutable const Transform* seenParent = nullptr; // the parent the versions were taken under
    mutable WorldCache cache;
};

} // namespace rb
