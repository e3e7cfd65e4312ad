#pragma once

#include "engine/physics3d/Joint3D.h"

namespace rb {

// Holds the two bodies in the relative pose they had when the joint was built.
class FixedJoint : public Joint3D {
public:
    AngularLimits Limits() const override { return {}; }
};

} // namespace rb
