#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/core/Handle.h"
#include "engine/physics2d/Collider2D.h"
#include "fluid/IFluidCollider.h"

namespace rb {

// Complete while enough particles met its collider in the latest collision pass of any fluid: a
// glass filled to its mark. It falls back to incomplete when they leave.
class FluidTargetArea : public ObjectWithCompleteState, public IFluidCollider {
public:
    int particlesToComplete = 100; // three quarters of it in the easy mode

    int CurrentParticles() const { return _currentParticles; }
    bool IsCompleted() const override { return _currentParticles >= particlesToComplete; }

    Collider2D* GetCollider2D() override { return _collider.Get(); }
    void StartCollisions(Fluid&) override {}
    void OnCollision(Fluid&, int) override {}
    void EndCollisions(Fluid& fluid) override;

    void Start() override;
    void OnDisable() override;

private:
    Handle<Collider2D> _collider;
    int _currentParticles = 0;
};

} // namespace rb
