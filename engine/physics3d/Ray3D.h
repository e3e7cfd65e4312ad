#pragma once

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace rb {

class Transform;

struct Ray3D {
    Vec3 origin;
    Vec3 direction; // unit length

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }

    // The ray of an orthographic camera through a screen point (pixels, origin at the bottom left,
    // y up): it starts on the near plane and runs along the camera's forward axis. halfHeight is the
    // camera's orthographic size in world units; the width follows the screen's aspect.
    static Ray3D FromOrthographicCamera(Vec2 screenPoint, Vec2 screenSize, float halfHeight,
                                        const Transform& camera, float nearClip = 0);
};

} // namespace rb
