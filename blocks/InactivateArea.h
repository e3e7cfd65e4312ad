#pragma once

#include "engine/physics2d/ContactHandler2D.h"
#include "engine/scene/Component.h"

namespace rb {

// Deactivates whatever collides with it.
class InactivateArea : public Component, public ContactHandler2D {
public:
    void OnCollisionEnter2D(const Collision2D& collision) override;
};

} // namespace rb
