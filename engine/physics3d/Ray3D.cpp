#include "engine/physics3d/Ray3D.h"

#include "engine/scene/Transform.h"

namespace rb {

Ray3D Ray3D::FromOrthographicCamera(Vec2 screenPoint, Vec2 screenSize, float halfHeight,
                                    const Transform& camera, float nearClip) {
    // A screen with no size has no aspect: every point maps to the camera's centre line.
    Vec2 offset;
    if (screenSize.x > 0 && screenSize.y > 0) {
        float halfWidth = halfHeight * screenSize.x / screenSize.y;
        offset = {(screenPoint.x / screenSize.x * 2 - 1) * halfWidth,
                  (screenPoint.y / screenSize.y * 2 - 1) * halfHeight};
    }
    Vec3 forward = camera.Forward();
    Vec3 origin = camera.Position() + camera.Right() * offset.x + camera.Up() * offset.y + forward * nearClip;
    return {origin, forward};
}

} // namespace rb
