/*
 * Turns a list of points into a textured band, rebuilt from the current fields whenever it is
 * drawn or baked. Points are first brought to world space, where the strip is built, so widths are
 * in world units. Draw appends the result to the draw list as it is, while BakeMesh carries it
 * back into the object's space.
 */
#include "engine/render/LineRenderer.h"

#include "engine/scene/Object.h"

#include <algorithm>

namespace rb {

namespace {
// The padding covers the band's width in x and y only; z keeps the range of the points. No points
// give a default Bounds.
Bounds PointBounds(const std::vector<Vec3>& points, float pad) {
    if (points.empty()) return {};
    Vec3 lo = points[0], hi = points[0];
    for (const Vec3& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return Bounds::FromMinMax(lo - Vec3{pad, pad, 0}, hi + Vec3{pad, pad, 0});
}
} // namespace

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? positions[static_cast<size_t>(index)] : Vec3{};
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    if (index >= 0 && index < PositionCount()) positions[static_cast<size_t>(index)] = position;
}

detail::StripStyle LineRenderer::Style() const {
    return {startWidth, endWidth, startColor, endColor,
            textureMode == LineTextureMode::Tile ? detail::StripUv::Tile : detail::StripUv::Stretch};
}

// Returns either the stored points or the shared buffer, without a copy. The next call refills
// that buffer, so the reference should not be kept.
const std::vector<Vec3>& LineRenderer::WorldPoints() const {
    if (useWorldSpace) return positions;
    const Mat4 toWorld = GetTransform().LocalToWorldMatrix();
    worldPoints.clear();
    for (const Vec3& p : positions)
        worldPoints.push_back(toWorld.MultiplyPoint(p));
    return worldPoints;
}

void LineRenderer::BakeMesh(Mesh& out) const {
    detail::StripGeometry g;
    detail::BuildStrip(WorldPoints(), Style(), g);
    // The strip is in world space even when the points are local, so its vertices need converting
    // in both modes.
    const Mat4 toLocal = GetTransform().WorldToLocalMatrix();
    for (Vec3& p : g.positions)
        p = toLocal.MultiplyPoint(p);
    out.Clear();
    out.SetPositions(std::move(g.positions));
    out.SetColors(std::move(g.colors));
    out.SetUvs(std::move(g.uvs));
    out.SetIndices(std::move(g.indices));
    out.RecalculateBounds();
}

Bounds LineRenderer::GetBounds() const {
    // Half the wider end covers the whole band: widths 1 and 3 pad by 1.5.
    return PointBounds(WorldPoints(), std::max(startWidth, endWidth) * 0.5f);
}

// Local points are used directly; world points are converted in a copy, leaving positions
// unchanged.
Bounds LineRenderer::GetLocalBounds() const {
    std::vector<Vec3> local = positions;
    if (useWorldSpace) {
        const Mat4 toLocal = GetTransform().WorldToLocalMatrix();
        for (Vec3& p : local)
            p = toLocal.MultiplyPoint(p);
    }
    return PointBounds(local, std::max(startWidth, endWidth) * 0.5f);
}

void LineRenderer::Draw(DrawList& list, const Camera&) const {
    detail::BuildStrip(WorldPoints(), Style(), geometry);
    geometry.AppendTo(list, StateFor(texture.get()));
}

} // namespace rb
