#pragma once

#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace rb {

// Fits the camera on its object to the screen once, when made: half-height max(284, 160 * h / w),
// so at least the 320 x 568 reference view is always visible.
class CameraScaler : public Component {
public:
    static float HalfHeightFor(int screenWidth, int screenHeight);
    void Awake() override;

private:
    Handle<Camera> _camera;
};

} // namespace rb
