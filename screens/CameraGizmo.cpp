/*
 * Finds where the camera's four viewport corners lie in the world and joins them into an outline.
 * OnDrawGizmos gives up when GetViewCorners fails, so it never draws from unfilled corners.
 */
#include "screens/CameraGizmo.h"

#include "engine/render/Camera.h"
#include "engine/render/Immediate.h"
#include "engine/scene/Object.h"

namespace rb {

bool CameraGizmo::GetViewCorners(Vec3 corners[4]) {
    if (!_cam) _cam = GetComponent<Camera>();
    Camera* camera = _cam.Get();
    if (!camera) return false;
    const Vec3 viewport[4] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    for (int i = 0; i < 4; ++i)
        corners[i] = camera->ViewportToWorldPoint(viewport[i]);
    return true;
}

void CameraGizmo::OnDrawGizmos() {
    Vec3 corners[4];
    if (!GetViewCorners(corners)) return;
    Immediate::Begin(ImmediateMode::Lines);
    Immediate::Color(gizmoColor);
    for (int i = 0; i < 4; ++i) {
        Immediate::Vertex(corners[i]);
        // The modulo closes the outline: for i = 3 the line runs from corner 3 back to corner 0.
        Immediate::Vertex(corners[(i + 1) % 4]);
    }
    Immediate::End();
}

} // namespace rb
