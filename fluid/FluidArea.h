#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace rb {

class Collider2D;
class Fluid;

// Fills its collider with particles when the level starts, then switches its object off.
class FluidArea : public Component {
public:
    // Tries to add (emitAsStart / 300) x the fluid's capacity particles: 600 fills the world.
    int emitAsStart = 600;
    Handle<Fluid> fluid; // the first enabled world when not set

    // Random points of the bounds drawn per particle before giving up on a collider that covers
    // little or none of them.
    static constexpr int kMaxDrawsPerParticle = 1000;

    void Start() override;

private:
    Handle<Collider2D> _collider;
};

} // namespace rb
