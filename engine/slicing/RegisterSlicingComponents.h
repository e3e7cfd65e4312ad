#pragma once

namespace rb {

// Registers the slicable marker with the component registry.
void RegisterSlicingComponents();

} // namespace rb
