#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace rb {

// Freezes (or holds inside) the particles of every enabled fluid that leave the main camera's view
// grown by padding.
class FluidScreenBounds : public Component {
public:
    float padding = 10;
    bool FreezeIfOutside = true;

    void Start() override;
    void LateUpdate() override;

private:
    Vec2 _min, _max; // the view rectangle taken at start
};

} // namespace rb
