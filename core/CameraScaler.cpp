/*
 * Sets the camera's orthographic half-height from the screen's proportions in Awake.
 */
#include "core/CameraScaler.h"

#include "engine/input/Input.h"
#include "engine/scene/Object.h"

#include <algorithm>

namespace rb {

float CameraScaler::HalfHeightFor(int screenWidth, int screenHeight) {
    // 1080 x 1920 gives about 284.4, just above the floor; a width of 0 counts as 1.
    return std::max(284.0f, 160.0f * float(screenHeight) / float(std::max(screenWidth, 1)));
}

void CameraScaler::Awake() {
    _camera = Handle<Camera>(GetComponent<Camera>());
    if (Camera* camera = _camera.Get())
        camera->orthographicSize = HalfHeightFor(Input::ScreenWidth(), Input::ScreenHeight());
}

} // namespace rb
