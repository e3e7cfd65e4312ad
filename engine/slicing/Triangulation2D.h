#pragma once

#include "engine/math/Vec2.h"
#include "engine/slicing/Polygon2D.h"

#include <cstdint>
#include <vector>

namespace rb {

// Convex counter-clockwise pieces of at most maxPoints (3..8) points covering the polygon, holes
// left open. Degenerate rings give fewer pieces; false when nothing with an area is left.
bool DecomposeConvex(const Polygon2D& polygon, std::vector<std::vector<Vec2>>& pieces, int maxPoints = 8);

// Counter-clockwise triangles covering the polygon, holes left open: points and three indices
// per triangle (appended to what the vectors hold). False when nothing with an area is left.
bool TriangulatePolygon(const Polygon2D& polygon, std::vector<Vec2>& points,
                        std::vector<uint32_t>& triangles);

// The same, from convex pieces already made (each fanned from its first point).
void FanTriangulate(const std::vector<std::vector<Vec2>>& convexPieces, std::vector<Vec2>& points,
                    std::vector<uint32_t>& triangles);

} // namespace rb
