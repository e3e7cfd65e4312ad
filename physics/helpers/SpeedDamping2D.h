#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace rb {

class Rigidbody2D;

// Slows its object's 2D body by a factor every physics step.
class SpeedDamping2D : public Component {
public:
    float damping = 0.99f;

    void Awake() override;
    void FixedUpdate() override;

private:
    Handle<Rigidbody2D> _body;
};

} // namespace rb
