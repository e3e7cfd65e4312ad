#include "blocks/CollisionTimer.h"

#include "engine/time/Time.h"

#include <algorithm>

namespace rb {

void CollisionTimer::OnTriggerStay2D(const Collision2D&) { AddStay(Time::FixedDeltaTime()); }

void CollisionTimer::AddStay(float seconds) {
    if (_time >= timeToDone) return;
    _time += seconds;
    progress = timeToDone > 0 ? std::clamp(_time / timeToDone, 0.f, 1.f) : 1.f;
    // TODO: push progress to the linked progress sprites once masked sprites exist; the bar has
    // nothing to draw on until then, and the timer itself does not depend on it.
    if (_time >= timeToDone) OnDone.Invoke();
}

} // namespace rb
