/*
 * Jumps once; when the goal is a child, it shifts along with this object.
 */
#include "blocks/MoveAfterStart.h"

#include "engine/scene/Object.h"

namespace rb {

void MoveAfterStart::Start() {
    if (!moveTo.Get() && GetObject().ChildCount() > 0) moveTo = GetObject().GetChild(0);
    if (Object* goal = moveTo.Get()) GetTransform().SetPosition(goal->GetTransform().Position());
}

} // namespace rb
