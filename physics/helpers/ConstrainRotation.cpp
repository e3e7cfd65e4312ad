/*
 * Each frame the rotation is rebuilt from the clamped z angle alone, which drops any turn about x
 * or y.
 */
#include "physics/helpers/ConstrainRotation.h"

#include "engine/math/Quat.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace rb {

void ConstrainRotation::Update() {
    float z = GetTransform().EulerAngles().z;
    // std::clamp needs ordered bounds, so a maxAngle below minAngle counts as minAngle.
    GetTransform().SetRotation(Quat::Euler(0, 0, std::clamp(z, minAngle, std::max(minAngle, maxAngle))));
}

} // namespace rb
