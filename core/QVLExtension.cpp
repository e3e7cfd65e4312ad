/*
 * Compares boxes and points by x and y alone, so depth never changes a result.
 */
#include "core/QVLExtension.h"

#include <algorithm>

namespace rb {

bool QVLExtension::ContainsPoint2D(const Bounds& bb, const Vec3& pos) {
    Vec3 lo = bb.Min(), hi = bb.Max();
    return lo.x < pos.x && pos.x < hi.x && lo.y < pos.y && pos.y < hi.y;
}

Vec3 QVLExtension::ClosestPoint2D(const Bounds& bb, const Vec3& pos) {
    Vec3 lo = bb.Min(), hi = bb.Max();
    return {std::clamp(pos.x, lo.x, hi.x), std::clamp(pos.y, lo.y, hi.y), pos.z};
}

float QVLExtension::OverlappingArea(const Bounds& a, const Bounds& b) {
    float x0 = std::max(a.Min().x, b.Min().x), y0 = std::max(a.Min().y, b.Min().y);
    float x1 = std::min(a.Max().x, b.Max().x), y1 = std::min(a.Max().y, b.Max().y);
    // A negative side means a gap; without this test two negative sides would multiply into a
    // positive area.
    if (x1 < x0 || y1 < y0) return 0;
    return (x1 - x0) * (y1 - y0);
}

} // namespace rb
