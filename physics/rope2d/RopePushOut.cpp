/*
 * Moves a particle to distance r from the collider's closest point when it is nearer than that,
 * then blends the result with its previous position.
 */
#include "physics/rope2d/RopePushOut.h"

#include "engine/physics2d/Collider2D.h"

#include <cfloat>
#include <cmath>

namespace rb {

bool PushOutOfCollider(RopePoint2D& point, const Collider2D& collider, float r, float friction) {
    constexpr float kEpsilon = FLT_EPSILON;
    Vec2 closest = collider.ClosestPoint(point.position);
    Vec2 away = point.position - closest;
    float s = away.x * away.x + away.y * away.y;
    if (s < kEpsilon) {
        // Inside or on the collider: push out toward where the step began.
        closest = collider.ClosestPoint(point.prevPosition);
        away = point.prevPosition - closest;
        if (away.x * away.x + away.y * away.y < kEpsilon) return false;
        // Stands in for the distance so that the range check below passes; the push still divides
        // by the real length of away.
        s = (r / 2) * (r / 2);
    }
    if (!(kEpsilon < s && s < r * r)) return false;
    float length = std::sqrt(away.x * away.x + away.y * away.y);
    Vec2 surface = closest + away * (r / length);
    point.position = point.prevPosition + (surface - point.prevPosition) * friction;
    return true;
}

} // namespace rb
