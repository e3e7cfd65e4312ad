#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/core/Handle.h"
#include "engine/scene/EventList.h"

#include <functional>

namespace rb {

class Image;

// A ring that fills over waitTime seconds and reports once when full. It is a condition only in
// name: IsCompleted stays false, so the arbiter never finishes a level on it.
class CircleProgress : public ObjectWithCompleteState {
public:
    Handle<Image> progress; // a radial fill
    float waitTime = 10;    // seconds
    bool Stopped = false;
    bool Invert = false; // empties instead of filling
    EventList OnTimerComplete;

    // Back to empty and able to report again; Stopped and the callback stay as they are.
    void Reset();
    // Runs again from empty over `dur` seconds and calls onComplete once when full.
    void StartProgress(float dur, std::function<void()> onComplete);
    // Seconds counted since the last reset; the count goes on past waitTime.
    float ElapsedTime() const { return _time; }

    void Update() override;

private:
    float _time = 0;
    bool _completed = false;
    std::function<void()> _onComplete;
};

} // namespace rb
