/*
 * On enable, finds the first line renderer in the scene, gives its particles and connections the
 * same colour and enables it; on disable, the remembered one is disabled if it still exists.
 */
#include "fluid/FluidLineRendererSettings.h"

#include "engine/scene/SceneQueries.h"
#include "fluid/FluidLineRenderer.h"

namespace rb {

void FluidLineRendererSettings::OnEnable() {
    _renderer = SceneQueries::FindFirst<FluidLineRenderer>();
    FluidLineRenderer* renderer = _renderer.Get();
    if (!renderer) return;
    renderer->particlesColor = color;
    renderer->connectionsColor = color;
    renderer->SetEnabled(true);
}

void FluidLineRendererSettings::OnDisable() {
    if (FluidLineRenderer* renderer = _renderer.Get()) renderer->SetEnabled(false);
}

} // namespace rb
