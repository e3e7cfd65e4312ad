/*
 * Moves by tweens on the object; _startPos is taken once, before any automatic slide.
 */
#include "blocks/MoveHorizontallyToTarget.h"

#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"

namespace rb {

void MoveHorizontallyToTarget::Start() {
    _startPos = GetTransform().Position();
    if (AutoStart) MoveToTarget();
}

void MoveHorizontallyToTarget::MoveToTarget() { MoveXTo(GetObject(), targetX, duration).SetEase(easing); }

void MoveHorizontallyToTarget::MoveFromStart(float time) {
    // Ends a running slide first, or two tweens would both drive x.
    Stop();
    Handle<MoveHorizontallyToTarget> self(this);
    MoveTo(GetObject(), _startPos, time).OnComplete([self] {
        if (MoveHorizontallyToTarget* me = self.Get()) me->MoveToTarget();
    });
}

// Cancels by object, since the tween ids are not kept.
void MoveHorizontallyToTarget::Stop() { Tweens::Instance().CancelTarget(TweenTarget(GetObject())); }

} // namespace rb
