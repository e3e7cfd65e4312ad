#pragma once

#include "engine/math/Vec3.h"

namespace rb {

// A candidate point of a centre line: the midpoint of an inner mesh edge.
struct CenterLinePoint {
    Vec3 pos;
    float distToEdge = 0; // to the nearest border edge
    int segmentsCount = 0;
    int lineIdx = -1;
    int idx = 0; // its edge's index among the inner edges kept
};

} // namespace rb
