#pragma once

#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"

#include <vector>

namespace rb {

// An outer ring and the holes inside it. The outer ring runs counter-clockwise and the holes
// clockwise when the slicer makes them; Area does not depend on the winding.
struct Polygon2D {
    std::vector<Vec2> outer;
    std::vector<std::vector<Vec2>> holes;

    // The true area: the outer ring's minus the holes', in double, never negative.
    double Area() const;
    // Every ring's points through a matrix (z 0): local to world with LocalToWorldMatrix.
    Polygon2D Transformed(const Mat4& matrix) const;
    // The rings as one path list, outer first and counter-clockwise, holes clockwise: the paths a
    // polygon collider fills the polygon with.
    std::vector<std::vector<Vec2>> Paths() const;
};

// Signed shoelace area of a ring: positive when counter-clockwise.
double SignedArea(const std::vector<Vec2>& ring);

} // namespace rb
