#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vec3.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Rigidbody.h"

namespace rb {

struct RaycastHit3D {
    Vec3 point;
    Vec3 normal;
    float distance = 0; // from the ray's origin
    Handle<Collider3D> collider;
    Handle<Object> object; // the collider's own object, not its body's
    Handle<Rigidbody> rigidbody;
};

} // namespace rb
