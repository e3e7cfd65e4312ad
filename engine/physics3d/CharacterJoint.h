#pragma once

#include "engine/physics3d/Joint3D.h"

namespace rb {

// A ball joint with limits: twist about axis between lowTwistLimit and highTwistLimit, swing about
// swingAxis up to ±swing1Limit and about their cross product up to ±swing2Limit (degrees; swing1
// stays below 90).
class CharacterJoint : public Joint3D {
public:
    Vec3 axis{1, 0, 0};
    Vec3 swingAxis{0, 1, 0};
    float lowTwistLimit = -20;
    float highTwistLimit = 70;
    float swing1Limit = 40;
    float swing2Limit = 40;

    AngularLimits Limits() const override;
};

} // namespace rb
