#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "fluid/IFluidCollider.h"

namespace rb {

class BoxCollider2D;

// A box of water: particles below its top are lifted by buoyancy and slowed by its friction.
class Water2D : public Component, public IFluidCollider {
public:
    float fluidDensity = 1;
    float waterDensity = 1;
    float waterFriction = 0.1f;

    Collider2D* GetCollider2D() override;
    void StartCollisions(Fluid&) override {}
    void OnCollision(Fluid& fluid, int particle) override;
    void EndCollisions(Fluid&) override {}

    void Start() override;
    void OnDestroy() override;

private:
    Handle<BoxCollider2D> _collider;
};

} // namespace rb
