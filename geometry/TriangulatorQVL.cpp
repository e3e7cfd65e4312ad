/*
 * Cuts a polygon into triangles by repeatedly removing a corner whose triangle holds no other
 * remaining point. The sign of the area sets the walking order, so the corner test can assume
 * counter-clockwise input. Work happens on a list of point indices; the points themselves stay
 * unchanged.
 */
#include "geometry/TriangulatorQVL.h"

#include <algorithm>
#include <limits>

namespace rb {

float TriangulatorQVL::Area() const {
    const int n = static_cast<int>(m_points.size());
    float a = 0;
    // p trails q from the last point, so the closing edge counts too; a counter-clockwise unit
    // square sums to 2 and gives 1.
    for (int p = n - 1, q = 0; q < n; p = q++)
        a += m_points[p].x * m_points[q].y - m_points[q].x * m_points[p].y;
    return a * 0.5f;
}

std::vector<int> TriangulatorQVL::Triangulate() const {
    std::vector<int> indices;
    const int n = static_cast<int>(m_points.size());
    if (n < 3) return indices;
    std::vector<int> V(static_cast<size_t>(n));
    const bool counterClockwise = Area() > 0;
    for (int v = 0; v < n; ++v)
        V[v] = counterClockwise ? v : (n - 1) - v;
    int nv = n;
    // Two laps without a clip end the loop; each clip renews the allowance.
    int count = 2 * nv;
    for (int v = nv - 1; nv > 2;) {
        if (count-- <= 0) return indices;
        int u = v;
        // Needed after clipping the list's last entry, which leaves v equal to nv.
        if (nv <= u) u = 0;
        v = u + 1;
        if (nv <= v) v = 0;
        int w = v + 1;
        if (nv <= w) w = 0;
        if (Snip(u, v, w, nv, V)) {
            indices.push_back(V[u]);
            indices.push_back(V[v]);
            indices.push_back(V[w]);
            V.erase(V.begin() + v);
            --nv;
            count = 2 * nv;
        }
    }
    // Reversing the list turns counter-clockwise triples clockwise.
    std::reverse(indices.begin(), indices.end());
    return indices;
}

bool TriangulatorQVL::Snip(int u, int v, int w, int n, const std::vector<int>& V) const {
    const Vec2 A = m_points[V[u]], B = m_points[V[v]], C = m_points[V[w]];
    // Rejects reflex and collinear corners.
    if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) < std::numeric_limits<float>::denorm_min())
        return false;
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w) continue;
        if (InsideTriangle(A, B, C, m_points[V[p]])) return false;
    }
    return true;
}

bool TriangulatorQVL::InsideTriangle(Vec2 A, Vec2 B, Vec2 C, Vec2 P) {
    const float aCrossBp = (C.x - B.x) * (P.y - B.y) - (C.y - B.y) * (P.x - B.x);
    const float cCrossAp = (B.x - A.x) * (P.y - A.y) - (B.y - A.y) * (P.x - A.x);
    const float bCrossCp = (A.x - C.x) * (P.y - C.y) - (A.y - C.y) * (P.x - C.x);
    return aCrossBp >= 0 && bCrossCp >= 0 && cCrossAp >= 0;
}

} // namespace rb
