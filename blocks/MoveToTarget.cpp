/*
 * Starts one glide in x and y, reading the goal once, so a goal that moves later is not followed.
 */
#include "blocks/MoveToTarget.h"

#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"

namespace rb {

void MoveToTarget::Start() {
    _rot = GetTransform().Rotation();
    if (Object* goal = target.Get()) {
        Vec3 p = goal->GetTransform().Position();
        MoveTo(GetObject(), {p.x, p.y, GetTransform().Position().z}, time);
    }
}

void MoveToTarget::Update() {
    // Restores the starting rotation every frame, undoing any turn.
    if (FixRotation) GetTransform().SetRotation(_rot);
}

void MoveToTarget::Stop() { Tweens::Instance().CancelTarget(TweenTarget(GetObject())); }

} // namespace rb
