#pragma once

#include "engine/math/Vec2.h"

namespace rb {

// A 2D box given by its sides: left, bottom, top, right (in that order, as the constructor takes
// them). Atlas cells of the quad mesh and content bounds of imported pictures.
struct BB {
    float l = 0;
    float b = 0;
    float t = 0;
    float r = 0;

    BB() = default;
    BB(float l, float b, float t, float r) : l(l), b(b), t(t), r(r) {}

    Vec2 GetCenter() const { return {(l + r) / 2, (b + t) / 2}; }
    // Closed: boxes that only touch overlap.
    bool Intersects(const BB& bb2) const { return l <= bb2.r && bb2.l <= r && b <= bb2.t && bb2.b <= t; }
};

} // namespace rb
