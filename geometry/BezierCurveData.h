#pragma once

#include "engine/math/Vec3.h"

#include <limits>

namespace rb {

// One cubic segment: start a, controls c1 and c2, end d. A component at the largest float is unset.
struct BezierCurveData {
    static constexpr float kUnset = std::numeric_limits<float>::max();
    Vec3 a{kUnset, kUnset, kUnset};
    Vec3 c1{kUnset, kUnset, kUnset};
    Vec3 c2{kUnset, kUnset, kUnset};
    Vec3 d{kUnset, kUnset, kUnset};
};

} // namespace rb
