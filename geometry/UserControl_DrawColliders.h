#pragma once

#include "engine/scene/Component.h"

namespace rb {

class Camera;
class DrawColliderManager;

// Feeds every finger's touches, in world units, to the drawing manager on the same object.
class UserControl_DrawColliders : public Component {
public:
    void Start() override;
    void Update() override;

private:
    Handle<DrawColliderManager> _manager;
    Handle<Camera> _cam;
};

} // namespace rb
