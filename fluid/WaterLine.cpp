#include "fluid/WaterLine.h"

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/ObjectTweens.h"

namespace rb {

namespace {
constexpr float kFlowingHeight = 200; // y scale of a stream that flows
}

void WaterLine::Update() {
    const Object* by = trigger.Get();
    if (started || !by) return;
    // In the view's plane: the stream and its trigger may sit at different depths.
    if (Vec2::Distance(by->GetTransform().Position().XY(), GetTransform().Position().XY()) >= triggerRadius)
        return;
    started = true;
    Vec3 scale = GetTransform().LocalScale();
    ScaleTo(GetObject(), {scale.x, kFlowingHeight, scale.z}, duration).SetEase(easing);
}

} // namespace rb
