#pragma once

#include "engine/math/Vec2.h"

#include <vector>

namespace rb {

// Ear clipping of a simple polygon given in either winding (an authoring tool).
class TriangulatorQVL {
public:
    explicit TriangulatorQVL(std::vector<Vec2> points) : m_points(std::move(points)) {}

    // Point indices, three per triangle, clockwise in a y-up view. A polygon that cannot be
    // clipped (it crosses itself) gives the triangles found before the attempts ran out.
    std::vector<int> Triangulate() const;
    // Signed shoelace area: positive when counter-clockwise.
    float Area() const;
    bool Snip(int u, int v, int w, int n, const std::vector<int>& V) const;
    // Edges included.
    static bool InsideTriangle(Vec2 A, Vec2 B, Vec2 C, Vec2 P);

    std::vector<Vec2> m_points;
};

} // namespace rb
