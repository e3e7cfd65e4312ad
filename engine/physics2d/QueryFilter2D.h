#pragma once

#include "engine/scene/Layers.h"

namespace rb {

// Which colliders a physics query sees.
struct QueryFilter2D {
    unsigned layerMask = Layers::AllLayers;
    bool includeTriggers = true;
};

} // namespace rb
