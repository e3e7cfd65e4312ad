#pragma once

#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace rb {

// At its first frame, enlarges the object so its renderer covers the main camera's view; it is
// never shrunk. With scaleZAxisNotY the vertical factor goes to the z scale (a model lying flat).
class ScaleToFillScreen : public Component {
public:
    bool scaleZAxisNotY = false;
    void Start() override;

private:
    Handle<Camera> _mainCamera;
};

} // namespace rb
