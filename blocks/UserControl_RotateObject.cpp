/*
 * Rotates an object in one of two exclusive ways, chosen by use2FingerGesture. With one finger,
 * pointer events feed OneFingerTurn, and Turn applies each step and remembers it as the speed for
 * the inertia that Update runs after the release. With two fingers, the press and move handlers
 * return early and Update polls the finger vector, setting the angle directly from the start of
 * the twist.
 */
#include "blocks/UserControl_RotateObject.h"

#include "core/Game.h"
#include "engine/input/DesktopGestures.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"

#include <cmath>

namespace rb {

namespace {

// After a last step of 10 degrees the next frames turn 9.5, then 9.025, and the whole glide
// approaches 190 degrees.
constexpr float kInertiaDamping = 0.95f; // per frame

// The two-finger vector in pixels: touch 1 minus touch 0, or the desktop stand-in.
bool TwoFingerVector(Vec2& v) {
    if (DesktopGestures::TwoFingerVector(v)) return true;
    if (Input::TouchCount() != 2) return false;
    v = Input::GetTouch(1).position - Input::GetTouch(0).position;
    return true;
}

float UnsignedAngle(Vec2 a, Vec2 b) { return std::fabs(Vec2::SignedAngle(a, b)); }

} // namespace

void UserControl_RotateObject::Start() {
    _mainCamera = Camera::Main();
    if (Camera* camera = _mainCamera.Get())
        _centerOfScreen = camera->ViewportToWorldPoint({0.5f, 0.5f, 0}).XY();
}

void UserControl_RotateObject::OnEnable() {
    down = Game::PointerDown.Subscribe([this](Vec2 s) { PointerDown(s); });
    move = Game::PointerMove.Subscribe([this](Vec2 s) { PointerMove(s); });
    up = Game::PointerUp.Subscribe([this](Vec2) { PointerUp(); });
}

void UserControl_RotateObject::OnDisable() {
    down.Reset();
    move.Reset();
    up.Reset();
}

void UserControl_RotateObject::PointerDown(Vec2 screen) {
    if (use2FingerGesture) return;
    // A new press stops a running glide, so the object does not keep turning under the finger.
    _inertiaMoveInProgress = false;
    if (Camera* camera = _mainCamera.Get())
        _drag.start = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).XY();
}

void UserControl_RotateObject::PointerMove(Vec2 screen) {
    Camera* camera = _mainCamera.Get();
    if (use2FingerGesture || !camera) return;
    float degrees = 0;
    if (_drag.Step(camera->ScreenToWorldPoint({screen.x, screen.y, 0}).XY(), _centerOfScreen, degrees))
        Turn(degrees);
}

void UserControl_RotateObject::PointerUp() {
    _inertiaMoveInProgress = enableInertia;
    // The starting speed is the last step applied, not an average over the drag.
    if (_inertiaMoveInProgress) _inertiaRotationSpeed = _lastRotationDeltaAngle;
}

void UserControl_RotateObject::Turn(float degrees) {
    Object* target = rotateObject.Get();
    if (!target) return;
    OneFingerTurn::TurnLevel(target->GetTransform(), degrees);
    _lastRotationDeltaAngle = degrees;
    CumulativeRotation += degrees;
}

void UserControl_RotateObject::Update() {
    if (_inertiaMoveInProgress) {
        _inertiaRotationSpeed *= kInertiaDamping;
        Turn(_inertiaRotationSpeed);
    }
    if (use2FingerGesture) UpdateTwist();
}

void UserControl_RotateObject::UpdateTwist() {
    Vec2 v;
    Object* target = rotateObject.Get();
    if (!TwoFingerVector(v) || !target) {
        // Forgetting the twist makes the next one start from a fresh vector and angle, so the
        // object does not jump.
        _rotating = false;
        return;
    }
    Transform& transform = target->GetTransform();
    if (!_rotating) {
        _startVector = v;
        // Until the fingers are more than the minimum width apart, each frame retries with a new
        // reference vector. Once the twist has started, the width is not tested again.
        _rotating = v.SqrLength() > _rotGestureWidth * _rotGestureWidth;
        _startRotationAngle = transform.EulerAngles().z;
        return;
    }
    float angle = UnsignedAngle(_startVector, v);
    // The threshold only gates the update and is not subtracted: at 1.5 degrees the full 1.5 is
    // applied.
    if (angle <= _rotAngleMinimum) return;
    // The cross product supplies the sign the angle lacks: from (100, 0) to (0, 100) it is
    // positive, so a start angle of 30 becomes 120.
    float cross = Vec2::Cross(_startVector, v);
    float z = _startRotationAngle;
    if (cross > 0) z += angle;
    if (cross < 0) z -= angle;
    transform.SetEulerAngles({0, 0, z});
}

} // namespace rb
