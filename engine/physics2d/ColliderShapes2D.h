#pragma once

#include "engine/math/Vec2.h"

#include <vector>

namespace rb {

// A collider's geometry in its object's local units (offset applied, transform not yet):
// convex polygons of 3..8 points counter-clockwise, circles, and open polylines.
struct ColliderShapes2D {
    struct Circle {
        Vec2 center;
        float radius = 0;
    };
    std::vector<std::vector<Vec2>> polygons;
    std::vector<Circle> circles;
    std::vector<std::vector<Vec2>> polylines;
};

} // namespace rb
