#pragma once

#include "engine/math/Vec2.h"

namespace rb {

// One point of a collision, in world units. The normal points from the other collider towards
// the one receiving the notification.
struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;
    float separation = 0; // negative while overlapping
};

} // namespace rb
