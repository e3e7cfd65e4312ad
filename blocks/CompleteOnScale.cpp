/*
 * Compares the local scale with the target afresh on every query, so completion is lost again once
 * the scale leaves the window.
 */
#include "blocks/CompleteOnScale.h"

#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "engine/vantrel/Vantrel.h"

#include <cmath>

namespace rb {

// Rewrites the field itself, 0.1 becoming 0.15, so a second call would widen it again.
void CompleteOnScale::Start() {
    if (Vantrel::Instance().GameConfig().simple_version > 0) tollerance *= 1.5f;
}

bool CompleteOnScale::IsWithin(const Vec3& scale, const Vec3& target, float tolerance) {
    return std::fabs(scale.x - target.x) < tolerance && std::fabs(scale.y - target.y) < tolerance &&
           std::fabs(scale.z - target.z) < tolerance;
}

bool CompleteOnScale::IsCompleted() const {
    if (OnlyWhenNoTouches && Input::IsPointerHeld()) return false;
    return IsWithin(GetTransform().LocalScale(), targetScale, tollerance);
}

} // namespace rb
