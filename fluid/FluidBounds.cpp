/*
 * Clamps each live particle's coordinates separately, so a stray lands on the nearest edge or
 * corner; its velocity is untouched.
 */
#include "fluid/FluidBounds.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"
#include "fluid/Fluid.h"

#include <algorithm>

namespace rb {

void FluidBounds::Awake() { lineRenderer = GetComponent<LineRenderer>(); }

void FluidBounds::LateUpdate() {
    if (LineRenderer* line = lineRenderer.Get())
        line->SetPositions(
            {{minX, minY, 1}, {minX, maxY, 1}, {maxX, maxY, 1}, {maxX, minY, 1}, {minX, minY, 1}});
    for (Fluid* fluid : Fluid::AllEnabled)
        for (int i = 0; i < fluid->particlesCount; ++i) {
            fgVector2& p = fluid->particles()[i].pos;
            // std::clamp requires minX <= maxX and minY <= maxY.
            p = {std::clamp(p.x, minX, maxX), std::clamp(p.y, minY, maxY)};
        }
}

} // namespace rb
