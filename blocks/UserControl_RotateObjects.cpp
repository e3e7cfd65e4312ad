/*
 * Lets the pointer spin one of several targets. A press selects the target by its padded bounds
 * and stores its position as the pivot; moves then turn it by the angle OneFingerTurn reports
 * about that pivot.
 */
#include "blocks/UserControl_RotateObjects.h"

#include "core/Game.h"
#include "core/QVLExtension.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"

namespace rb {

void UserControl_RotateObjects::OnEnable() {
    down = Game::PointerDownWorldPos.Subscribe([this](Vec3 p) { PointerDown(p); });
    move = Game::PointerMoveWorldPos.Subscribe([this](Vec3 p) { PointerMove(p); });
}

void UserControl_RotateObjects::OnDisable() {
    down.Reset();
    move.Reset();
}

void UserControl_RotateObjects::PointerDown(const Vec3& p) {
    _drag.start = p.XY();
    // The loop has no early exit: where padded bounds overlap, the last hit in the list is
    // selected.
    for (const Handle<Renderer>& handle : targetObjects) {
        Renderer* renderer = handle.Get();
        if (!renderer) continue;
        Bounds bounds = renderer->GetBounds();
        // Extents reach from the centre to the sides, so a padding of 2 widens 5 to 10 each way
        // and keeps the centre.
        bounds.extents = bounds.extents * touchPadding;
        if (!QVLExtension::ContainsPoint2D(bounds, p)) continue;
        _currentRotatingObject = &renderer->GetObject();
        _currentRotatingObjectPos = renderer->GetTransform().Position();
    }
}

void UserControl_RotateObjects::PointerMove(const Vec3& p) {
    Object* target = _currentRotatingObject.Get();
    float degrees = 0;
    if (target && _drag.Step(p.XY(), _currentRotatingObjectPos.XY(), degrees))
        target->GetTransform().RotateAround(_currentRotatingObjectPos, {0, 0, 1}, degrees);
}

} // namespace rb
