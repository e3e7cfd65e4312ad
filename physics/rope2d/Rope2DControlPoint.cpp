/*
 * Carries a connected object along at the offset recorded by Connect, reapplied in LateUpdate; the
 * offset is in world space, so turning this object does not swing the other.
 */
#include "physics/rope2d/Rope2DControlPoint.h"

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace rb {

void Rope2DControlPoint::Connect(Object* target) {
    if (!target) return;
    connectedTransfom = target;
    connectedTransfomOffset = target->GetTransform().Position() - GetTransform().Position();
}

void Rope2DControlPoint::Start() { Connect(connectedTransfom.Get()); }

void Rope2DControlPoint::LateUpdate() {
    if (Object* target = connectedTransfom.Get())
        target->GetTransform().SetPosition(GetTransform().Position() + connectedTransfomOffset);
}

} // namespace rb
