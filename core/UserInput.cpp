/*
 * Polls the touches each frame and turns one finger's phases into hub events, sent first in screen
 * and then in world coordinates. The smoothed point is kept between frames, so each move continues
 * from the last.
 */
#include "core/UserInput.h"

#include "core/Game.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace rb {

void UserInput::Start() { _mainCamera = Camera::Main(); }

Vec3 UserInput::PositionFromMousePos(const Vec3& mousePos) const {
    Camera* camera = _mainCamera.Get();
    // Covers a handle that is still empty or whose camera is gone; with no camera at all the
    // screen point comes back unchanged.
    if (!camera) camera = Camera::Main();
    return camera ? camera->ScreenToWorldPoint(mousePos) : mousePos;
}

void UserInput::Update() {
    // The finger is released here and not when its touch ends, so a second finger still down
    // cannot take over.
    if (Input::TouchCount() == 0) _finger_tracked = false;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i); // a copy: handlers may not touch the list, but be safe
        if (_finger_tracked && touch.fingerId != _fingerId) continue;
        if (!_finger_tracked) {
            _finger_tracked = true;
            _fingerId = touch.fingerId;
        }
        Vec3 target{touch.position.x, touch.position.y, 0};
        switch (touch.phase) {
        case TouchPhase::Began:
            _lastProcessedMousePos = target;
            Game::OnPointerDown(touch.position);
            Game::OnPointerDownWorldPos(PositionFromMousePos(_lastProcessedMousePos).XY());
            break;
        case TouchPhase::Moved:
            // From x 100 with the finger at 200, the first move gives 130 and the next 151.
            _lastProcessedMousePos = _lastProcessedMousePos + (target - _lastProcessedMousePos) * 0.3f;
            Game::OnPointerMove(_lastProcessedMousePos.XY());
            Game::OnPointerMoveWorldPos(PositionFromMousePos(_lastProcessedMousePos).XY());
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // The release uses the finger's true position, dropping the lag that smoothing left.
            _lastProcessedMousePos = target;
            Game::OnPointerUp(touch.position);
            Game::OnPointerUpWorldPos(PositionFromMousePos(_lastProcessedMousePos).XY());
            break;
        case TouchPhase::Stationary:
            break;
        }
    }
}

} // namespace rb
