#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/core/Handle.h"
#include "engine/physics2d/QueryFilter2D.h"

#include <vector>

namespace rb {

class Collider2D;

// Completed when no collider with a rigid body overlaps its own collider; checked every
// checkInterval seconds, so it is never completed before the first check.
class NoRigidBodiesInArea : public ObjectWithCompleteState {
public:
    float checkInterval = 1; // seconds

    bool Check();
    bool IsCompleted() const override { return _completed; }

    void Start() override;
    void Update() override;

private:
    Handle<Collider2D> _collider;
    float _time = 0;
    bool _completed = false;
    std::vector<Collider2D*> _result; // the last check's overlaps, valid during the check only
    QueryFilter2D _filter;
};

} // namespace rb
