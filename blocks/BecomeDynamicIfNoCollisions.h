#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/core/Handle.h"
#include "engine/physics2d/ContactHandler2D.h"

namespace rb {

class Rigidbody2D;

// A kinematic body that turns dynamic (and stops its MoveToTarget) once it has touched nothing
// for 0.1 s; completed once it is dynamic.
class BecomeDynamicIfNoCollisions : public ObjectWithCompleteState, public ContactHandler2D {
public:
    bool IsCompleted() const override;

    void Start() override;
    void Update() override;
    void OnCollisionStay2D(const Collision2D& collision) override;

private:
    float _lastCollisionTime = 0; // seconds since start
    Handle<Rigidbody2D> _rb;
};

} // namespace rb
