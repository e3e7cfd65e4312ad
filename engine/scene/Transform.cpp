/*
 * Keeps the local pose as the stored truth and derives world values from it on demand. A world
 * read asks WorldVersion for the current number, walking up the parents, and rebuilds the cache
 * only when that number differs; world setters convert into the parent's space and bump the local
 * version through Touch.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/Object.h"

#include <algorithm>
#include <cmath>

namespace rb {

const Transform* Transform::ParentTransform() const {
    Object* parent = owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

uint64_t Transform::WorldVersion() const {
    const Transform* parent = ParentTransform();
    // A move to another parent changes the world values without touching any local one.
    if (parent != seenParent) {
        seenParent = parent;
        localVersion = ++lastVersion;
    }
    // The newest number on the chain wins: own 5 under a parent at 9 gives 9.
    return parent ? std::max(localVersion, parent->WorldVersion()) : localVersion;
}

const Transform::WorldCache& Transform::World() const {
    // Must come first: it also refreshes seenParent, which the code below relies on.
    const uint64_t version = WorldVersion();
    if (cache.version == version) return cache;
    const Mat4 local = Mat4::TRS(localPosition, localRotation, localScale);
    if (const Transform* parent = seenParent) {
        const WorldCache& above = parent->World();
        cache.matrix = above.matrix * local;
        cache.position = above.matrix.MultiplyPoint(localPosition);
        cache.rotation = (above.rotation * localRotation).Normalized();
        cache.lossyScale = Vec3::Scale(above.lossyScale, localScale);
    } else {
        cache.matrix = local;
        cache.position = localPosition;
        cache.rotation = localRotation;
        cache.lossyScale = localScale;
    }
    cache.version = version;
    return cache;
}

Mat4 Transform::LocalToWorldMatrix() const { return World().matrix; }

Mat4 Transform::WorldToLocalMatrix() const {
    World();
    // The inverse has its own version, so it is computed only when asked for and once per pose.
    if (cache.inverseVersion != cache.version) {
        cache.inverse = cache.matrix.Inverse();
        cache.inverseVersion = cache.version;
    }
    return cache.inverse;
}

Vec3 Transform::Position() const { return World().position; }

void Transform::SetPosition(const Vec3& world) {
    const Transform* parent = ParentTransform();
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
    Touch();
}

Quat Transform::Rotation() const { return World().rotation; }

void Transform::SetRotation(const Quat& world) {
    const Transform* parent = ParentTransform();
    localRotation = parent ? (parent->Rotation().Inverse() * world).Normalized() : world.Normalized();
    Touch();
}

Vec3 Transform::LossyScale() const { return World().lossyScale; }

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat turn = Quat::AngleAxis(degrees, axis);
    // Swings the offset from the point: half a turn about the y axis through the origin takes (1,
    // 0, 0) to (-1, 0, 0).
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

} // namespace rb
