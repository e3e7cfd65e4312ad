#include "blocks/CollisionTimer.h"

#include "blocks/ProgressDisplay.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace rb {

void CollisionTimer::OnTriggerStay2D(const Collision2D&) { AddStay(Time::FixedDeltaTime()); }

void CollisionTimer::AddStay(float seconds) {
    if (_time >= timeToDone) return;
    _time += seconds;
    progress = timeToDone > 0 ? std::clamp(_time / timeToDone, 0.f, 1.f) : 1.f;
    for (const auto& linked : linkedSprites)
        if (ProgressDisplay* sprite = linked.Get()) sprite->progress = progress;
    if (_time >= timeToDone) OnDone.Invoke();
}

} // namespace rb
