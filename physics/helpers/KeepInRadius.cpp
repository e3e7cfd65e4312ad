/*
 * Start records the centre; Update shortens a too long offset: at distance 8 with radius 2 it is
 * scaled by 0.25.
 */
#include "physics/helpers/KeepInRadius.h"

#include "engine/scene/Transform.h"

#include <cmath>

namespace rb {

void KeepInRadius::Start() { _initialPos = GetTransform().Position(); }

void KeepInRadius::Update() {
    Vec3 away = GetTransform().Position() - _initialPos;
    float distance = std::sqrt(away.SqrLength());
    if (distance > radius) GetTransform().SetPosition(_initialPos + away * (radius / distance));
}

} // namespace rb
