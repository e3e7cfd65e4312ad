#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace rb {

class Rigidbody;

// Slows its object's body every physics step by the game's rope damping setting.
class SpeedDamping : public Component {
public:
    void Awake() override;
    void FixedUpdate() override;

private:
    Handle<Rigidbody> body;
};

} // namespace rb
