#pragma once

#include "engine/math/Vec2.h"

namespace rb {

// A distance link between two particles of one rope, by their positions in the rope's list.
struct RopePointLink2D {
    int p1 = 0;
    int p2 = 0;
    float restLen = 0; // their distance when the link was made
    Vec2 dir;          // unit direction p1 -> p2 when the link was made
};

} // namespace rb
