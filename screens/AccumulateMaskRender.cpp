/*
 * Switches accumulation on the scene's painted texture on and off together with this component.
 */
#include "screens/AccumulateMaskRender.h"

#include "engine/scene/SceneQueries.h"
#include "geometry/CustomTextureRenderer.h"

namespace rb {

namespace {

void SetAccumulating(bool on) {
    CustomTextureRenderer* painted = SceneQueries::FindFirst<CustomTextureRenderer>();
    // The lookup is repeated at each switch; without a painter nothing happens.
    if (!painted) return;
    painted->AccumulateRendering = on;
    painted->ClearNextTime = true;
}

} // namespace

void AccumulateMaskRender::OnEnable() { SetAccumulating(true); }

void AccumulateMaskRender::OnDisable() { SetAccumulating(false); }

} // namespace rb
