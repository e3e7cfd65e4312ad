/*
 * Rescales the position once in Start, each axis by its own ratio and z untouched: x 160 in a view
 * 640 wide becomes 320.
 */
#include "core/AdaptToScreen.h"

#include "core/ViewSize.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"

namespace rb {

void AdaptToScreen::Start() {
    Camera* camera = Camera::Main();
    // A zero reference size would divide by zero.
    if (!camera || referenceWorldSize.x == 0 || referenceWorldSize.y == 0) return;
    const Vec2 view = ViewSize(*camera);
    const Vec3 p = GetTransform().Position();
    GetTransform().SetPosition(
        {p.x * view.x / referenceWorldSize.x, p.y * view.y / referenceWorldSize.y, p.z});
}

} // namespace rb
