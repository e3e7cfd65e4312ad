/*
 * Tilts an object by the pointer's travel since the press. The press decides whether the touch
 * counts and stores the angles that every later move is added to.
 */
#include "blocks/UserControl_Rotate.h"

#include "core/Game.h"
#include "engine/scene/Object.h"

namespace rb {

void UserControl_Rotate::OnEnable() {
    down = Game::PointerDownWorldPos.Subscribe([this](Vec3 p) { PointerDown(p); });
    move = Game::PointerMoveWorldPos.Subscribe([this](Vec3 p) { PointerMove(p); });
}

void UserControl_Rotate::OnDisable() {
    down.Reset();
    move.Reset();
}

void UserControl_Rotate::PointerDown(const Vec3& p) {
    _processTouch = Vec2::Distance(GetTransform().Position().XY(), p.XY()) < processRadius;
    _startTouchPos = p;
    if (Object* target = rotateObject.Get()) _eulerAngles = target->GetTransform().EulerAngles();
}

void UserControl_Rotate::PointerMove(const Vec3& p) {
    Object* target = rotateObject.Get();
    if (!_processTouch || !target) return;
    Vec3 euler = target->GetTransform().EulerAngles();
    // Both axes build on the stored angles: from x 10 with scaleK 1, a finger 20 units higher
    // gives 30. A switched-off axis keeps its current angle, while z returns to its value at the
    // press.
    if (ChangeX) euler.x = _eulerAngles.x + (p.y - _startTouchPos.y) * scaleK;
    if (ChangeY) euler.y = _eulerAngles.y + (p.x - _startTouchPos.x) * scaleK;
    euler.z = _eulerAngles.z;
    target->GetTransform().SetEulerAngles(euler);
}

} // namespace rb
