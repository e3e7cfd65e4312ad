#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Component.h"
#include "fluid/IFluidCollider.h"

namespace rb {

// Blows the fluid particles inside its own 2D collider along the object's x axis.
class Wind : public Component, public IFluidCollider {
public:
    float windPower = 10;

    Vec2 WindDirection() const { return _windDir; }

    Collider2D* GetCollider2D() override { return _collider2D.Get(); }
    void StartCollisions(Fluid&) override {}
    void OnCollision(Fluid& fluid, int particle) override;
    void EndCollisions(Fluid&) override {}

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Handle<Collider2D> _collider2D;
    Vec2 _windDir;
};

} // namespace rb
