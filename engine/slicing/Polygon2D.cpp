/*
 * Measures closed rings, maps polygons through a matrix and lists their rings with a fixed
 * winding. SignedArea underlies the rest: Area uses its size, Paths its sign. The last point of a
 * ring joins the first, so the first is not repeated at the end.
 */
#include "engine/slicing/Polygon2D.h"

#include <algorithm>
#include <cmath>

namespace rb {

double SignedArea(const std::vector<Vec2>& ring) {
    double twice = 0;
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = ring[i], b = ring[(i + 1) % n];
        // Widened to double before multiplying, so the small difference of two large products
        // survives. The unit square from (0,0) counter-clockwise sums 0 + 1 + 1 + 0 = 2, halved to
        // 1.
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return twice * 0.5;
}

double Polygon2D::Area() const {
    double area = std::abs(SignedArea(outer));
    for (const auto& hole : holes)
        area -= std::abs(SignedArea(hole));
    return std::max(area, 0.0);
}

Polygon2D Polygon2D::Transformed(const Mat4& matrix) const {
    auto map = [&](const std::vector<Vec2>& ring) {
        std::vector<Vec2> out;
        out.reserve(ring.size());
        for (Vec2 p : ring)
            out.push_back(matrix.MultiplyPoint({p.x, p.y, 0}).XY());
        return out;
    };
    Polygon2D result;
    result.outer = map(outer);
    for (const auto& hole : holes)
        result.holes.push_back(map(hole));
    return result;
}

std::vector<std::vector<Vec2>> Polygon2D::Paths() const {
    std::vector<std::vector<Vec2>> paths;
    paths.reserve(1 + holes.size());
    // Under the non-zero rule a hole must run against its outer ring.
    auto wound = [&](const std::vector<Vec2>& ring, bool counterClockwise) {
        std::vector<Vec2>& path = paths.emplace_back(ring);
        if ((SignedArea(path) > 0) != counterClockwise) std::reverse(path.begin(), path.end());
    };
    wound(outer, true);
    for (const auto& hole : holes)
        wound(hole, false);
    return paths;
}

} // namespace rb
