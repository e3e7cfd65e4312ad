#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace rb {

// True when a and b differ by less than a millionth of the larger magnitude (with a tiny floor
// for values near zero, so against 0 the test is all but exact).
inline bool Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8);
}

// The shortest turn from degrees `from` to degrees `to`, in [-180, 180].
inline float DeltaAngle(float from, float to) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return delta;
}

} // namespace rb
