#pragma once

namespace rb {

// Registers the meshes and 2D geometry kinds with the component registry.
void RegisterGeometryComponents();

} // namespace rb
