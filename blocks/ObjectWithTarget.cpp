/*
 * Waits each frame for the untouched object to be within reach of its target, then starts one
 * slide onto it and locks the object.
 */
#include "blocks/ObjectWithTarget.h"

#include "blocks/EasyMode.h"
#include "blocks/Touchable3D.h"
#include "engine/motion/IdleWobble.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"

namespace rb {

namespace {
constexpr float kSnapSeconds = 0.25f;
}

void ObjectWithTarget::Start() {
    _touchable = GetObject().GetComponent<Touchable3D>();
    // The field itself is doubled: 10 becomes 20, and running Start again would make it 40.
    if (EasyMode::IsOn()) targetRadius *= 2;
}

void ObjectWithTarget::Update() {
    Touchable3D* touchable = _touchable.Get();
    Object* target = targetPos.Get();
    if (_completed || !touchable || !target || touchable->state != 0) return;
    Vec3 goal = target->GetTransform().Position();
    Vec3 position = GetTransform().Position();
    // The distance is three-dimensional, so a difference in z uses up part of the radius.
    if (Vec3::Distance(position, goal) > targetRadius) return;
    // The object keeps its own z, and it counts as completed before the slide has ended.
    MoveTo(GetObject(), {goal.x, goal.y, position.z}, kSnapSeconds);
    _completed = true;
    touchable->SetEnabled(false);
    if (IdleWobble* wobble = GetComponent<IdleWobble>()) wobble->SetEnabled(false);
}

} // namespace rb
