#pragma once

#include "engine/math/Vec2.h"

#include <vector>

namespace rb {

// A band of `size` world units along a point list, removed by the cut.
struct PolylineCut {
    std::vector<Vec2> points;
    float size = 1.0f;
};

} // namespace rb
