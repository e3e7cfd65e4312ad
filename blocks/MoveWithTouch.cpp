/*
 * Subscribes to the pointer events while enabled and copies each reported position to the
 * transform.
 */
#include "blocks/MoveWithTouch.h"

#include "core/Game.h"
#include "engine/scene/Transform.h"

namespace rb {

void MoveWithTouch::OnEnable() {
    down = Game::PointerDownWorldPos.Subscribe([this](Vec3 p) {
        // The position is set before the event is raised, so OnTapDown listeners find the object
        // already at the pointer.
        GetTransform().SetPosition(p);
        OnTapDown.Invoke();
    });
    move = Game::PointerMoveWorldPos.Subscribe([this](Vec3 p) { GetTransform().SetPosition(p); });
    up = Game::PointerUpWorldPos.Subscribe([this](Vec3 p) {
        GetTransform().SetPosition(p);
        OnTapUp.Invoke();
    });
}

void MoveWithTouch::OnDisable() {
    down.Reset();
    move.Reset();
    up.Reset();
}

} // namespace rb
