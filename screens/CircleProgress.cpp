/*
 * Adds up frame time and turns it into the ring's fill, held between 0 and 1. _completed remembers
 * that the end was reported, until Reset or StartProgress clears it for another run.
 */
#include "screens/CircleProgress.h"

#include "engine/time/Time.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace rb {

void CircleProgress::Reset() {
    _completed = false;
    _time = 0;
}

void CircleProgress::StartProgress(float dur, std::function<void()> onComplete) {
    waitTime = dur;
    _completed = false;
    Stopped = false;
    _time = 0;
    _onComplete = std::move(onComplete);
}

void CircleProgress::Update() {
    if (Stopped) return;
    _time += Time::DeltaTime();
    // No time to fill in: full at once.
    const float v = waitTime > 0 ? std::clamp(_time / waitTime, 0.f, 1.f) : 1.f;
    if (Image* ring = progress.Get()) ring->SetFillAmount(Invert ? 1 - v : v);
    if (v < 1 || _completed) return;
    // Set before the handlers run, so a handler that calls Reset is not undone afterwards.
    _completed = true;
    OnTimerComplete.Invoke();
    if (_onComplete) _onComplete();
}

} // namespace rb
