#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vec3.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/Component.h"

namespace rb {

// Base of the joints between this object's Rigidbody and connectedBody (a fixed point of the world
// when none). Anchors are local points, so they scale with their objects. The joint's rest pose is the
// two bodies' relative pose when it is built: at its first sync, and again whenever the connected body,
// an anchor, a limit or either body's scale changes (so a rescaled element holds its new layout). A joint
// on an object with no Rigidbody, or whose connected body is switched off or gone, holds nothing.
class Joint3D : public Component {
public:
    // Angular freedom about the joint's twist axis, swing axis and their cross product, in degrees.
    // lower == upper locks an axis.
    struct AngularLimits {
        Vec3 twistAxis{1, 0, 0};
        Vec3 swingAxis{0, 1, 0};
        Vec3 lower;
        Vec3 upper;
        bool operator==(const AngularLimits&) const = default;
    };

    Handle<Rigidbody> connectedBody;
    Vec3 anchor; // in this object's local space
    // When set, connectedAnchor is worked out from the bodies' pose as the joint is built.
    bool autoConfigureConnectedAnchor = true;
    Vec3 connectedAnchor;         // in the connected body's local space, or world space without one
    bool enableCollision = false; // between the two joined bodies

    virtual AngularLimits Limits() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics3D;
    int jointId = -1;
};

} // namespace rb
