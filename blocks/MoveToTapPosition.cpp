/*
 * Sets the position directly in the pointer handler, with no hit test, and listens only while
 * enabled.
 */
#include "blocks/MoveToTapPosition.h"

#include "core/Game.h"
#include "engine/scene/Transform.h"

namespace rb {

void MoveToTapPosition::OnEnable() {
    down = Game::PointerDownWorldPos.Subscribe([this](Vec3 p) {
        Transform& t = GetTransform();
        t.SetPosition({p.x, p.y, t.Position().z});
    });
}

void MoveToTapPosition::OnDisable() { down.Reset(); }

} // namespace rb
