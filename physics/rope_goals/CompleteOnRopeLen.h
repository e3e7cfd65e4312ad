#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/core/Handle.h"

namespace rb {

class Rope2D;

// Complete when the rope on this object is wound short enough, or let out long enough.
class CompleteOnRopeLen : public ObjectWithCompleteState {
public:
    float targetLen = 1;
    bool EqualOrMore = false;
    bool EqualOrLess = false;

    bool IsCompleted() const override;
    void Awake() override;

private:
    Handle<Rope2D> _rope;
};

} // namespace rb
