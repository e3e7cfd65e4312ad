#pragma once

#include "physics/rope2d/RopePoint2D.h"

namespace rb {

class Collider2D;

// Pushes a particle of radius r out of a solid collider, on the side its previous position was on
// when it has gone right in. `friction` blends between the previous position (0) and the
// pushed-out one (1). Returns whether the particle moved.
bool PushOutOfCollider(RopePoint2D& point, const Collider2D& collider, float r, float friction);

} // namespace rb
