#pragma once

namespace rb {

class Collider2D;
class Fluid;

// A scene object that wants a call for every particle of a fluid that meets its collider.
class IFluidCollider {
public:
    virtual ~IFluidCollider() = default;

    // The key the object is registered under; the same collider for the object's whole life.
    virtual Collider2D* GetCollider2D() = 0;
    // Before any query of a collision pass.
    virtual void StartCollisions(Fluid& fluid) = 0;
    // For each particle whose query found the collider.
    virtual void OnCollision(Fluid& fluid, int particle) = 0;
    // After the last query of the pass.
    virtual void EndCollisions(Fluid& fluid) = 0;
};

} // namespace rb
