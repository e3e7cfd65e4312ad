#pragma once

#include "engine/math/Vec3.h"

namespace rb {

// A cubic Bezier curve through p0 and p3, pulled toward p1 and p2.
struct CubicBezier {
    Vec3 p0, p1, p2, p3;

    Vec3 PointAt(float t) const;
    // Unit direction of travel at t. Where the curve stalls (a control point on its end point, as in
    // from, mid, mid, to), the direction of the nearby curve; zero for a curve that is one point.
    Vec3 DirectionAt(float t) const;
};

} // namespace rb
