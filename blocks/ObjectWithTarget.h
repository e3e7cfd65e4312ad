#pragma once

#include "core/ObjectWithCompleteState.h"

namespace rb {

class Touchable3D;

// Completed when left (not touched or dragged) within targetRadius of targetPos: it slides onto the
// target and can no longer be picked up. Needs a Touchable3D on its object.
class ObjectWithTarget : public ObjectWithCompleteState {
public:
    Handle<Object> targetPos;
    float targetRadius = 10; // doubled in easy mode

    bool IsCompleted() const override { return _completed; }

    void Start() override;
    void Update() override;

private:
    bool _completed = false;
    Handle<Touchable3D> _touchable;
};

} // namespace rb
