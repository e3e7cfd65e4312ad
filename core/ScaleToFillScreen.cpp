/*
 * Measures the renderer once against the camera's view and multiplies the local scale by the
 * ratios that exceed 1.
 */
#include "core/ScaleToFillScreen.h"

#include "core/ViewSize.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"

namespace rb {

void ScaleToFillScreen::Start() {
    _mainCamera = Handle<Camera>(Camera::Main());
    Camera* camera = _mainCamera.Get();
    Renderer* renderer = GetComponent<Renderer>();
    if (!camera || !renderer) return;
    const Vec2 view = ViewSize(*camera);
    const Vec3 size = renderer->GetBounds().Size();
    if (size.x <= 0 || size.y <= 0) return;
    const float fx = view.x / size.x, fy = view.y / size.y;
    Vec3 scale = GetTransform().LocalScale();
    // A view 10 wide over a renderer 4 wide gives 2.5, so x scale 2 becomes 5.
    if (fx > 1) scale.x *= fx;
    if (fy > 1) (scaleZAxisNotY ? scale.z : scale.y) *= fy;
    GetTransform().SetLocalScale(scale);
}

} // namespace rb
