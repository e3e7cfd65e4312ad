/*
 * A box whose full edge lengths scale with its object.
 */
#pragma once

#include "engine/physics3d/Collider3D.h"

namespace rb {

class BoxCollider : public Collider3D {
public:
    Vec3 size = Vec3::One();

    ScaledShape Scaled(const Vec3& scale) const override;
};

} // namespace rb
