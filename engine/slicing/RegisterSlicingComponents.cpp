/*
 * Adds Slicable2D to the shared component registry under the name "Slicable2D".
 */
#include "engine/slicing/RegisterSlicingComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/slicing/Slicable2D.h"

namespace rb {

void RegisterSlicingComponents() { ComponentRegistry::Instance().Add<Slicable2D>("Slicable2D"); }

} // namespace rb
