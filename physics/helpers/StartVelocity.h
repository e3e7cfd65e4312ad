#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace rb {

// Gives its object's 2D body a velocity each time it is enabled.
class StartVelocity : public Component {
public:
    Vec2 velocity{0, -20};

    void OnEnable() override;
};

} // namespace rb
