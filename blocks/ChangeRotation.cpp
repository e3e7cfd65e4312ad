/*
 * Picks whole-degree z angles from Random, set at once on start and tweened to on request.
 */
#include "blocks/ChangeRotation.h"

#include "engine/random/Random.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"

namespace rb {

void ChangeRotation::Start() {
    _currentZ = static_cast<float>(Random::Range(0, 360));
    GetTransform().SetEulerAngles({0, 0, _currentZ});
}

void ChangeRotation::ChangeToRandom() {
    // A turn still running would otherwise compete with the new one over the rotation.
    Tweens::Instance().Cancel(_tween);
    _currentZ = GetTransform().EulerAngles().z;
    _targetZ = static_cast<float>(Random::Range(0, 360));
    _tween = RotateTo(GetObject(), {0, 0, _targetZ}, time).SetEase(easing);
}

} // namespace rb
