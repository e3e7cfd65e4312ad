/*
 * Takes the camera's rectangle once at start, then tests every particle of the enabled fluids
 * against it in each late update. A camera that moves or zooms afterwards does not move the
 * bounds.
 */
#include "fluid/FluidScreenBounds.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "fluid/Fluid.h"

#include <algorithm>

namespace rb {

void FluidScreenBounds::Start() {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    Vec2 centre = camera->GetTransform().Position().XY();
    // With an orthographic size of 5, an aspect of 2 and padding of 10, half is 20 by 15.
    Vec2 half{camera->orthographicSize * camera->Aspect() + padding, camera->orthographicSize + padding};
    _min = centre - half;
    _max = centre + half;
}

void FluidScreenBounds::LateUpdate() {
    for (Fluid* fluid : Fluid::AllEnabled)
        for (int i = 0; i < fluid->particlesCount; ++i) {
            fgVector2& p = fluid->particles()[i].pos;
            if (FreezeIfOutside) {
                if (p.x < _min.x || p.x > _max.x || p.y < _min.y || p.y > _max.y) fluid->FreezeParticle(i);
            } else {
                p = {std::clamp(p.x, _min.x, _max.x), std::clamp(p.y, _min.y, _max.y)};
            }
        }
}

} // namespace rb
