#pragma once

#include "core/ObjectWithCompleteState.h"

namespace rb {

// Completed when it and its pair meet (closer than matchRadius) with no finger down: both burst
// and go away, and a Matchable on the pair counts as matched too.
class Matchable : public ObjectWithCompleteState {
public:
    Handle<Object> pair;
    float matchRadius = 20;

    bool IsCompleted() const override { return _matched; }

    void Update() override;

private:
    bool _matched = false;
};

} // namespace rb
