/*
 * Turns a polyline into a flat, textured triangle band and copies it into a draw list. BuildStrip
 * first filters the points, then measures the distance along them, and finally emits a vertex pair
 * per kept point with two triangles per segment. The result and the scratch arrays live in the
 * caller's StripGeometry, so reusing one object reuses its memory.
 */
#include "engine/render/detail/Strip.h"

#include <algorithm>
#include <cmath>

namespace rb::detail {

void StripGeometry::Clear() {
    positions.clear();
    colors.clear();
    uvs.clear();
    indices.clear();
}

void StripGeometry::AppendTo(DrawList& list, const DrawState& state) const {
    BatchVertex* v = list.AddIndexed(state, Primitive::Triangles, static_cast<int>(positions.size()),
                                     indices.data(), static_cast<int>(indices.size()));
    if (!v) return;
    for (size_t i = 0; i < positions.size(); ++i)
        v[i] = {positions[i], uvs[i], DrawList::PackColor(colors[i])};
}

void BuildStrip(const std::vector<Vec3>& points, const StripStyle& style, StripGeometry& out) {
    out.Clear();
    std::vector<Vec3>& kept = out.kept;
    kept.clear();
    // Distance is measured in xy from the last kept point, so small steps add up until one is
    // kept, and a point that differs only in z is dropped.
    for (const Vec3& p : points)
        if (kept.empty() || (p - kept.back()).XY().Length() > 1e-5f) kept.push_back(p);
    // The output was cleared above, so fewer than two distinct points leave an empty strip.
    if (kept.size() < 2) return;

    std::vector<float>& along = out.along;
    along.assign(kept.size(), 0);
    for (size_t i = 1; i < kept.size(); ++i)
        along[i] = along[i - 1] + (kept[i] - kept[i - 1]).XY().Length();
    const float total = along.back();
    auto segmentNormal = [&](size_t i) {
        const Vec2 d = (kept[i + 1] - kept[i]).XY().Normalized();
        return Vec2{-d.y, d.x};
    };
    for (size_t i = 0; i < kept.size(); ++i) {
        const float t = total > 0 ? along[i] / total : 0;
        const Vec2 before = segmentNormal(i == 0 ? 0 : i - 1);
        // The last point has no following segment and the first no preceding one; each uses its
        // only segment for both normals.
        const Vec2 after = segmentNormal(i + 1 == kept.size() ? i - 1 : i);
        Vec2 normal = (before + after).Normalized();
        if (normal.SqrLength() == 0) normal = after; // a full turn back
        // Mitre: keep the band's width across a bend, capped so sharp turns do not spike.
        const float miter = 1 / std::max(Vec2::Dot(normal, after), 0.25f);
        // At a right-angle bend the dot product is about 0.707, so the half width grows by about
        // 1.41; the 0.25 floor limits the growth to 4 times.
        const float halfWidth = (style.startWidth + (style.endWidth - style.startWidth) * t) * 0.5f * miter;
        const Color color = Color::Lerp(style.startColor, style.endColor, t);
        const float u = style.uv == StripUv::Stretch ? t : along[i];
        const Vec3 offset{normal.x * halfWidth, normal.y * halfWidth, 0};
        out.positions.push_back(kept[i] + offset);
        out.positions.push_back(kept[i] - offset);
        out.colors.insert(out.colors.end(), {color, color});
        out.uvs.push_back({u, 1});
        out.uvs.push_back({u, 0});
        if (i == 0) continue;
        // For i = 1 the vertices are 0 to 3 and the triangles 1,0,2 and 1,2,3.
        const uint32_t top0 = static_cast<uint32_t>(2 * (i - 1)), bottom0 = top0 + 1, top1 = top0 + 2,
                       bottom1 = top0 + 3;
        out.indices.insert(out.indices.end(), {bottom0, top0, top1, bottom0, top1, bottom1});
    }
}

} // namespace rb::detail
