#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace rb {

class Camera;

// An authoring aid: outlines what the camera on its object sees. Nothing in the game draws it.
class CameraGizmo : public Component {
public:
    Color gizmoColor{1, 0, 0, 1};

    // The world points of the viewport corners (0, 0), (0, 1), (1, 1), (1, 0); false without a camera.
    bool GetViewCorners(Vec3 corners[4]);
    // Draws the outline as immediate lines through the current camera.
    void OnDrawGizmos();

private:
    Handle<Camera> _cam;
};

} // namespace rb
