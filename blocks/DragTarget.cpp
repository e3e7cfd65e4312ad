/*
 * Looks for a wobble component on every call, so adding or removing one takes effect at once.
 */
#include "blocks/DragTarget.h"

#include "engine/motion/IdleWobble.h"
#include "engine/scene/Object.h"

namespace rb {

Vec3 DragTarget::PositionOf(const Object& object) {
    if (IdleWobble* wobble = object.GetComponent<IdleWobble>()) return wobble->RestPosition();
    return object.GetTransform().Position();
}

// Must write the same position PositionOf reads, or grab offsets would jump.
void DragTarget::MoveTo(Object& object, const Vec3& position) {
    if (IdleWobble* wobble = object.GetComponent<IdleWobble>())
        wobble->SetRestPosition(position);
    else
        object.GetTransform().SetPosition(position);
}

} // namespace rb
