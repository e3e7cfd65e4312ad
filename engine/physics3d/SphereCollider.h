#pragma once

#include "engine/physics3d/Collider3D.h"

namespace rb {

// A non-uniform scale uses its largest axis for the radius.
class SphereCollider : public Collider3D {
public:
    float radius = 0.5f;

    ScaledShape Scaled(const Vec3& scale) const override;
};

} // namespace rb
