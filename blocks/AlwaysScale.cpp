#include "blocks/AlwaysScale.h"

#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"

namespace rb {

void AlwaysScale::Start() {
    if (delay > 0) {
        StartRoutine(Jumps());
        return;
    }
    GetTransform().SetLocalScale(a);
    // A pulse of no length cannot be shown (and would loop without end in one frame): hold a.
    if (interval <= 0) return;
    ScaleTo(GetObject(), b, interval).SetEase(easing).SetLoops(-1, LoopMode::PingPong);
}

Routine AlwaysScale::Jumps() {
    while (GetObject().IsActiveInHierarchy()) {
        co_await WaitForSeconds(delay);
        ++_counter;
        GetTransform().SetLocalScale(_counter % 2 == 1 ? b : a);
    }
}

} // namespace rb
