#pragma once

#include "engine/physics3d/Collider3D.h"

namespace rb {

// A capsule along one local axis; height is end to end, caps included (never less than 2·radius).
class CapsuleCollider : public Collider3D {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1; // 0 x, 1 y, 2 z

    ScaledShape Scaled(const Vec3& scale) const override;
};

} // namespace rb
