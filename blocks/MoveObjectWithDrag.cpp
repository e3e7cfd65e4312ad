/*
 * Measures the offset once, then rewrites the carried object's position every frame, overriding
 * other moves made to it.
 */
#include "blocks/MoveObjectWithDrag.h"

#include "engine/scene/Object.h"

namespace rb {

void MoveObjectWithDrag::Start() {
    if (Object* other = moveObject.Get())
        _offset = other->GetTransform().Position() - GetTransform().Position();
}

void MoveObjectWithDrag::Update() {
    if (Object* other = moveObject.Get())
        other->GetTransform().SetPosition(GetTransform().Position() + _offset);
}

} // namespace rb
