/*
 * Turns a polygon's paths into convex pieces and each piece into a triangle fan; the whole-polygon
 * call runs both steps in turn and appends nothing when no piece comes back.
 */
#include "engine/slicing/Triangulation2D.h"

#include "engine/physics2d/PolygonDecomposition2D.h"

namespace rb {

bool DecomposeConvex(const Polygon2D& polygon, std::vector<std::vector<Vec2>>& pieces, int maxPoints) {
    pieces = DecomposePolygonPaths(polygon.Paths(), maxPoints);
    return !pieces.empty();
}

void FanTriangulate(const std::vector<std::vector<Vec2>>& convexPieces, std::vector<Vec2>& points,
                    std::vector<uint32_t>& triangles) {
    for (const auto& piece : convexPieces) {
        const auto first = static_cast<uint32_t>(points.size());
        points.insert(points.end(), piece.begin(), piece.end());
        // A piece of n points gives n - 2 triangles: five points starting at index 10 give
        // 10,11,12, then 10,12,13, then 10,13,14. Testing k + 1 keeps an empty piece from wrapping
        // below zero.
        for (uint32_t k = 1; k + 1 < piece.size(); ++k) {
            triangles.push_back(first);
            triangles.push_back(first + k);
            triangles.push_back(first + k + 1);
        }
    }
}

bool TriangulatePolygon(const Polygon2D& polygon, std::vector<Vec2>& points,
                        std::vector<uint32_t>& triangles) {
    std::vector<std::vector<Vec2>> pieces;
    if (!DecomposeConvex(polygon, pieces)) return false;
    FanTriangulate(pieces, points, triangles);
    return true;
}

} // namespace rb
