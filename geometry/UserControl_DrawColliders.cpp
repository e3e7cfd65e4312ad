/*
 * Passes touches on to the DrawColliderManager of the same object, converted to world points and
 * tagged with the finger id so that simultaneous strokes stay apart.
 */
#include "geometry/UserControl_DrawColliders.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "geometry/DrawColliderManager.h"

namespace rb {

void UserControl_DrawColliders::Start() {
    _manager = GetComponent<DrawColliderManager>();
    _cam = Camera::Main();
}

void UserControl_DrawColliders::Update() {
    DrawColliderManager* manager = _manager.Get();
    // Looks the main camera up again when the one stored at start is gone.
    Camera* cam = _cam ? _cam.Get() : Camera::Main();
    if (!manager || !cam) return;
    for (const Touch& touch : Input::Touches()) {
        Vec2 world = cam->ScreenToWorldPoint({touch.position.x, touch.position.y, 0}).XY();
        switch (touch.phase) {
        case TouchPhase::Began:
            manager->OnTouchBegan(touch.fingerId, world);
            break;
        case TouchPhase::Moved:
            manager->OnTouchMove(touch.fingerId, world);
            break;
        case TouchPhase::Ended:
        // A cancelled touch is reported as ended, so the manager hears of its finish too.
        case TouchPhase::Canceled:
            manager->OnTouchEnded(touch.fingerId, world);
            break;
        case TouchPhase::Stationary:
            break;
        }
    }
}

} // namespace rb
