#include "engine/scene/Transform.h"

#include "engine/scene/Object.h"

#include <cmath>

namespace rb {

const Transform* Transform::ParentTransform() const {
    Object* parent = owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

Mat4 Transform::LocalToWorldMatrix() const {
    Mat4 local = Mat4::TRS(localPosition, localRotation, localScale);
    const Transform* parent = ParentTransform();
    return parent ? parent->LocalToWorldMatrix() * local : local;
}

Vec3 Transform::Position() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vec3& world) {
    const Transform* parent = ParentTransform();
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

Quat Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    return parent ? (parent->Rotation() * localRotation).Normalized() : localRotation;
}

void Transform::SetRotation(const Quat& world) {
    const Transform* parent = ParentTransform();
    localRotation = parent ? (parent->Rotation().Inverse() * world).Normalized() : world.Normalized();
}

Vec3 Transform::LossyScale() const {
    const Transform* parent = ParentTransform();
    if (!parent) return localScale;
    Vec3 p = parent->LossyScale();
    return Vec3::Scale(p, localScale);
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat turn = Quat::AngleAxis(degrees, axis);
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

} // namespace rb
