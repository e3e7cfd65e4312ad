/*
 * Records where an object has been as timestamped points and draws them as a strip. LateUpdate
 * expires and adds points; Band puts the object's present position ahead of them. GetBounds and
 * Draw both work from that band, so bounds and drawn shape agree.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/scene/Object.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace rb {

Vec3 TrailRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? points[static_cast<size_t>(index)].position : Vec3{};
}

void TrailRenderer::AddPosition(const Vec3& position) {
    points.push_back({position, Time::TimeSinceStartPrecise()});
}

void TrailRenderer::LateUpdate() {
    const double now = Time::TimeSinceStartPrecise();
    // Expiry runs even when not emitting, so a stopped trail still shortens away. It may also
    // leave no points, and then an object at rest records a new one.
    std::erase_if(points, [&](const Point& p) { return now - p.time > time; });
    if (!emitting) return;
    const Vec3 here = GetTransform().Position();
    if (points.empty() || Vec3::Distance(points.back().position, here) >= minVertexDistance)
        AddPosition(here);
}

// Holds at least one position, which GetBounds relies on for points[0]. The next call overwrites
// the returned buffer.
const std::vector<Vec3>& TrailRenderer::Band() const {
    // Newest first, so the start width and colour sit at the object.
    band.clear();
    band.push_back(GetTransform().Position());
    for (auto it = points.rbegin(); it != points.rend(); ++it)
        band.push_back(it->position);
    return band;
}

Bounds TrailRenderer::GetBounds() const {
    const std::vector<Vec3>& points = Band();
    Vec3 lo = points[0], hi = points[0];
    for (const Vec3& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // Half the wider end, on x and y only.
    const float pad = std::max(startWidth, endWidth) * 0.5f;
    return Bounds::FromMinMax(lo - Vec3{pad, pad, 0}, hi + Vec3{pad, pad, 0});
}

Bounds TrailRenderer::GetLocalBounds() const {
    const Bounds world = GetBounds();
    return TransformBounds(world, GetTransform().WorldToLocalMatrix());
}

void TrailRenderer::Draw(DrawList& list, const Camera&) const {
    detail::BuildStrip(Band(), {startWidth, endWidth, startColor, endColor, detail::StripUv::Stretch},
                       geometry);
    geometry.AppendTo(list, StateFor(texture.get()));
}

} // namespace rb
