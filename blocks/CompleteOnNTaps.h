#pragma once

#include "core/ObjectWithCompleteState.h"

namespace rb {

// Completed once CountTap (bound in the scene to a tap source) has been called N times.
class CompleteOnNTaps : public ObjectWithCompleteState {
public:
    int N = 10;

    void CountTap() { ++_counter; }
    int Count() const { return _counter; }
    bool IsCompleted() const override { return _counter >= N; }

private:
    int _counter = 0;
};

} // namespace rb
