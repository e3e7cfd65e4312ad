#include "blocks/RotateObjectWithDrag.h"

#include "blocks/CompleteOnAngle.h"
#include "engine/scene/Object.h"

namespace rb {

void RotateObjectWithDrag::Start() {
    Object* target = rotateObject.Get();
    if (!target) return;
    startVector = GetTransform().Position().XY() - target->GetTransform().Position().XY();
    _startAngle = target->GetTransform().EulerAngles().z;
    _completeOnAngle = target->GetComponent<CompleteOnAngle>();
}

void RotateObjectWithDrag::Update() {
    Object* target = rotateObject.Get();
    if (!target) return;
    // Once the object sits at its angle the handle lets go; this frame's turn still counts.
    if (const CompleteOnAngle* condition = _completeOnAngle.Get(); condition && condition->IsCompleted())
        SetEnabled(false);
    Vec2 current = GetTransform().Position().XY() - target->GetTransform().Position().XY();
    float angle = Vec2::SignedAngle(current, startVector);
    target->GetTransform().SetEulerAngles({0, 0, _startAngle - angle});
}

} // namespace rb
