#pragma once

#include "engine/physics2d/ContactHandler2D.h"
#include "engine/scene/Component.h"

namespace rb {

// A trigger that pushes the bodies inside it away from its centre every physics step.
class CircleForce : public Component, public ContactHandler2D {
public:
    float magnitude = 0;

    void OnTriggerStay2D(const Collision2D& trigger) override;
};

} // namespace rb
