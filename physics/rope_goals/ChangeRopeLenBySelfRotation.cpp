/*
 * Adds the wheel's turn since the last frame to the rope's rest-length factor, with no upper
 * limit.
 */
#include "physics/rope_goals/ChangeRopeLenBySelfRotation.h"

#include "engine/math/Scalar.h"
#include "engine/scene/Transform.h"
#include "physics/rope2d/Rope2D.h"

#include <algorithm>

namespace rb {

void ChangeRopeLenBySelfRotation::Start() { _lastAngel = GetTransform().EulerAngles().z; }

void ChangeRopeLenBySelfRotation::Update() {
    float angle = GetTransform().EulerAngles().z;
    // The short way round: from 170 to -170 is +20, not -340.
    float delta = DeltaAngle(_lastAngel, angle);
    _lastAngel = angle;
    Rope2D* wound = rope.Get();
    if (!wound) return;
    // At 0.01 per degree, a turn of +20 lengthens the factor by 0.2, or shortens it when Inverse
    // is set.
    wound->restLenK = std::max(minLenK, wound->restLenK + (Inverse ? -delta : delta) * degreeToLenK);
}

} // namespace rb
