#include "blocks/RotateObjectWithDrag.h"

#include "engine/scene/Object.h"

namespace rb {

void RotateObjectWithDrag::Start() {
    Object* target = rotateObject.Get();
    if (!target) return;
    startVector = GetTransform().Position().XY() - target->GetTransform().Position().XY();
    _startAngle = target->GetTransform().EulerAngles().z;
    // TODO: take the angle condition on rotateObject and switch this handle off once it holds, when
    // angle conditions exist; until then the handle keeps turning its object.
}

void RotateObjectWithDrag::Update() {
    Object* target = rotateObject.Get();
    if (!target) return;
    Vec2 current = GetTransform().Position().XY() - target->GetTransform().Position().XY();
    float angle = Vec2::SignedAngle(current, startVector);
    target->GetTransform().SetEulerAngles({0, 0, _startAngle - angle});
}

} // namespace rb
