/*
 * Measures the camera's visible span between opposite viewport corners, discarding the depth
 * difference.
 */
#include "core/ViewSize.h"

#include "engine/render/Camera.h"

namespace rb {

Vec2 ViewSize(const Camera& camera) {
    const Vec3 d = camera.ViewportToWorldPoint({1, 1, 1}) - camera.ViewportToWorldPoint({0, 0, 0});
    return {d.x, d.y};
}

} // namespace rb
