/*
 * Moves one object along with the pointer while a grab lasts. A press tests the distance to the
 * object and records both start positions; each move places the object from those two, and the
 * release raises the end events. TouchInProgress links the three handlers: a press that misses
 * clears it, which makes the following moves and release do nothing.
 */
#include "blocks/UserControl_DragObject.h"

#include "blocks/DragTarget.h"
#include "core/Game.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Object.h"

namespace rb {

void UserControl_DragObject::OnEnable() {
    _allowedDragObjectArea = GetComponent<Collider2D>();
    down = Game::PointerDownWorldPos.Subscribe([this](Vec3 p) { PointerDown(p); });
    move = Game::PointerMoveWorldPos.Subscribe([this](Vec3 p) { PointerMove(p); });
    up = Game::PointerUpWorldPos.Subscribe([this](Vec3 p) { PointerUp(p); });
}

void UserControl_DragObject::OnDisable() {
    down.Reset();
    move.Reset();
    up.Reset();
}

Collider2D* UserControl_DragObject::DragObjectCollider() {
    Object* object = dragObject.Get();
    if (!object) return nullptr;
    // The cached collider serves only the object it was looked up on; a swapped dragObject or a
    // collider that is gone forces a new lookup.
    if (!(_colliderObject == dragObject) || !_dragObjectCollider) {
        _colliderObject = dragObject;
        _dragObjectCollider = object->GetComponent<Collider2D>();
    }
    return _dragObjectCollider.Get();
}

void UserControl_DragObject::PointerDown(const Vec3& p) {
    TouchInProgress = true;
    Object* object = dragObject.Get();
    if (!object) return;
    Vec3 position = object->GetTransform().Position();
    float distance = Vec2::Distance(position.XY(), p.XY());
    // Without a collider the shape test falls back to the position.
    if (Collider2D* collider = useColliderShape ? DragObjectCollider() : nullptr) {
        Vec2 closest = collider->ClosestPoint(p.XY());
        distance = Vec3::Distance(p, {closest.x, closest.y, 0});
    }
    if (distance > static_cast<float>(dragRadius)) {
        TouchInProgress = false;
        return;
    }
    startTouchPos = p;
    dragObjectStartTochPos = DragTarget::PositionOf(*object);
    DragBegin.Raise(*this, p);
    OnDragBegin.Invoke();
}

void UserControl_DragObject::PointerMove(const Vec3& p) {
    Object* object = dragObject.Get();
    if (!object || !TouchInProgress) return;
    // The target is computed from the grab, not from the previous move: grabbed at x 100 with the
    // object at 40, a finger at 130 gives 70. Clamping to the area therefore adds no drift when
    // the finger comes back.
    Vec3 next = dragObjectStartTochPos;
    if (!constrainX) next.x += p.x - startTouchPos.x;
    if (!constrainY) next.y += p.y - startTouchPos.y;
    if (Collider2D* area = _allowedDragObjectArea.Get()) {
        Vec2 inside = area->ClosestPoint(next.XY());
        next = {inside.x, inside.y, 0};
    }
    DragTarget::MoveTo(*object, next);
}

void UserControl_DragObject::PointerUp(const Vec3& p) {
    if (!TouchInProgress) return;
    // Cleared before the events, so their listeners already see the touch as over.
    TouchInProgress = false;
    if (!dragObject) return;
    DragEnd.Raise(*this, p);
    OnDragEnd.Invoke();
}

} // namespace rb
