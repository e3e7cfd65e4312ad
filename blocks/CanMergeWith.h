#pragma once

#include "core/ObjectWithCompleteState.h"

namespace rb {

class Touchable3D;

// Completed once released within mergeRadius of its partner: it snaps onto the partner, and from
// then on the partner follows it whenever it is dragged (or always, without a receiver).
class CanMergeWith : public ObjectWithCompleteState {
public:
    Handle<CanMergeWith> mergeWith;
    bool merged = false;
    float mergeRadius = 50;

    bool IsCompleted() const override { return merged; }

    void Start() override;
    void Update() override;

private:
    Handle<Touchable3D> _touchable;
};

} // namespace rb
