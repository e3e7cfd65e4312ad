#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vec3.h"

namespace rb {

// Strict tests on bounds in the XY plane (z ignored).
struct QVLExtension {
    // True only strictly inside: a point on an edge is outside.
    static bool ContainsPoint2D(const Bounds& bb, const Vec3& pos);
    // pos with x and y clamped into the box, z kept.
    static Vec3 ClosestPoint2D(const Bounds& bb, const Vec3& pos);
    // Area of the XY overlap; 0 for boxes that only touch or do not meet.
    static float OverlappingArea(const Bounds& a, const Bounds& b);
};

} // namespace rb
