#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace rb {

class Rigidbody;

// Base of the 3D colliders. A solid collider joins the nearest Rigidbody on its object or a parent and
// moves with it; with none it stays where its transform puts it. A trigger never joins a body and
// pushes nothing, but queries can still find it. Sizes are in the object's local units, so the
// object's scale scales the shape. Field changes take effect at the next physics sync (before every
// step and query). The collider leaves the world while it is disabled or its object is inactive.
class Collider3D : public Component {
public:
    // The shape in world units for one world scale; equal values mean the same physics shape.
    struct ScaledShape {
        enum class Kind { Box, Sphere, Capsule };
        Kind kind = Kind::Box;
        Vec3 center;           // offset from the object's origin, in the object's rotated frame
        Vec3 halfExtents;      // box
        float radius = 0;      // sphere and capsule
        float halfSegment = 0; // capsule: half the distance between its two sphere centres
        int axis = 1;          // capsule: 0 x, 1 y, 2 z
        bool operator==(const ScaledShape&) const = default;
    };

    Vec3 center;
    bool isTrigger = false;

    virtual ScaledShape Scaled(const Vec3& scale) const = 0;

    // The nearest enabled Rigidbody on this object or a parent, or nullptr.
    Rigidbody* AttachedRigidbody() const;
    // The point of the shape nearest to point (world units); the point itself when inside or on it.
    Vec3 ClosestPoint(const Vec3& point) const;
    // The same with the collider's object placed at position and rotation (its scale kept).
    Vec3 ClosestPoint(const Vec3& point, const Vec3& position, const Quat& rotation) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics3D;
    int colliderId = -1;
};

} // namespace rb
