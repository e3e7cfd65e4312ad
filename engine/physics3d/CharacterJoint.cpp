/*
 * Makes swing limits symmetric from their magnitudes, so swing1Limit -40 gives -40 to 40.
 */
#include "engine/physics3d/CharacterJoint.h"

#include <cmath>

namespace rb {

Joint3D::AngularLimits CharacterJoint::Limits() const {
    float swing1 = std::abs(swing1Limit), swing2 = std::abs(swing2Limit);
    return {axis, swingAxis, {lowTwistLimit, -swing1, -swing2}, {highTwistLimit, swing1, swing2}};
}

} // namespace rb
