#include "engine/tween/CubicBezier.h"

namespace rb {

Vec3 CubicBezier::PointAt(float t) const {
    float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

Vec3 CubicBezier::DirectionAt(float t) const {
    float u = 1 - t;
    Vec3 tangent = (p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * u * t) + (p3 - p2) * (3 * t * t);
    if (Vec3 direction = tangent.Normalized(); direction != Vec3{}) return direction;
    // Where the first derivative vanishes the curve moves along the second one: away from the
    // point after it, toward it before (which is the only side at the end).
    Vec3 bend = (p2 - p1 * 2 + p0) * u + (p3 - p2 * 2 + p1) * t;
    if (Vec3 direction = (t < 1 ? bend : -bend).Normalized(); direction != Vec3{}) return direction;
    return (p3 - p0).Normalized();
}

} // namespace rb
