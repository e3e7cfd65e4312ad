#pragma once

#include "engine/physics2d/ContactHandler2D.h"
#include "engine/scene/Component.h"

namespace rb {

// A kill zone: slicable pieces that collide with it explode and are destroyed.
class RemoveSlices : public Component, public ContactHandler2D {
public:
    void OnCollisionEnter2D(const Collision2D& collision) override;
};

} // namespace rb
