#pragma once

#include "core/ObjectWithCompleteState.h"

namespace rb {

// A timer that level scripts start and stop; completed once it has run longer than `time`.
class CompleteAfterTime : public ObjectWithCompleteState {
public:
    float time = 2; // seconds

    void StartTimer() { _started = true, _timer = 0; }
    void StopTimer() { _started = false, _timer = 0; }
    bool IsCompleted() const override { return _timer > time; }

    void Update() override;

private:
    float _timer = 0;
    bool _started = false;
};

} // namespace rb
