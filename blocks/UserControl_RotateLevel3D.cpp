/*
 * Converts pointer positions from the screen to the world and lets OneFingerTurn derive a turn
 * about the screen centre from them. The press sets the start of the drag; each move passes the
 * new position on and applies the resulting degrees to the target.
 */
#include "blocks/UserControl_RotateLevel3D.h"

#include "core/Game.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"

namespace rb {

void UserControl_RotateLevel3D::Start() {
    // Camera and centre are taken once here, so all moves are measured about the same world point.
    // Without a camera, presses and moves do nothing.
    _mainCamera = Camera::Main();
    if (Camera* camera = _mainCamera.Get())
        _centerOfScreen = camera->ViewportToWorldPoint({0.5f, 0.5f, 0}).XY();
}

void UserControl_RotateLevel3D::OnEnable() {
    down = Game::PointerDown.Subscribe([this](Vec2 s) { PointerDown(s); });
    move = Game::PointerMove.Subscribe([this](Vec2 s) { PointerMove(s); });
}

void UserControl_RotateLevel3D::OnDisable() {
    down.Reset();
    move.Reset();
}

void UserControl_RotateLevel3D::PointerDown(Vec2 screen) {
    if (Camera* camera = _mainCamera.Get())
        _drag.start = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).XY();
}

void UserControl_RotateLevel3D::PointerMove(Vec2 screen) {
    Camera* camera = _mainCamera.Get();
    Object* target = rotateObject.Get();
    if (!camera) return;
    float degrees = 0;
    if (_drag.Step(camera->ScreenToWorldPoint({screen.x, screen.y, 0}).XY(), _centerOfScreen, degrees) &&
        target)
        OneFingerTurn::TurnLevel(target->GetTransform(), degrees);
}

} // namespace rb
