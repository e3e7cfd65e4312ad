#include "blocks/OneFingerTurn.h"

#include "engine/scene/Transform.h"
#include "fluid/Fluid.h"

namespace rb {

bool OneFingerTurn::Step(Vec2 w, Vec2 centre, float& degrees) {
    Vec2 delta = w - start;
    if (delta.Length() <= 0.1f) return false;
    // The sign of the cross product: a straight line through the centre (cross 0, even -0) is +.
    float sign = Vec2::Cross(start - centre, w - centre) >= 0 ? 1.0f : -1.0f;
    degrees = sign * delta.Length();
    start = w;
    return true;
}

void OneFingerTurn::TurnLevel(Transform& level, float degrees) {
    const Vec3 pivot = level.Position();
    level.RotateAround(pivot, {0, 0, 1}, degrees);
    Fluid::ForEach([&](Fluid& fluid, int) { fluid.RotateAllParticlesAroundPoint(pivot, degrees); });
}

} // namespace rb
