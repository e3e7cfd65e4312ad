/*
 * Starts an eased tween of the object's y toward targetY, from Start when AutoStart is set or from
 * an outside call.
 */
#include "blocks/MoveVerticallyDownToTarget.h"

#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"

namespace rb {

void MoveVerticallyDownToTarget::Start() {
    if (AutoStart) MoveToTarget();
}

void MoveVerticallyDownToTarget::MoveToTarget() { MoveYTo(GetObject(), targetY, duration).SetEase(easing); }

} // namespace rb
