/*
 * While enabled, forwards each pointer press whose world y lies below a cached limit to OnTap.
 */
#include "blocks/UserControl_Tap.h"

#include "core/Game.h"
#include "engine/render/Camera.h"

#include <limits>

namespace rb {

float UserControl_Tap::TopStripY() {
    Camera* camera = Camera::Main();
    if (!camera) return std::numeric_limits<float>::infinity();
    return camera->ViewportToWorldPoint({1, 1, 1}).y - 50;
}

void UserControl_Tap::OnEnable() {
    // Read once per enabling, so later camera movement does not shift the limit.
    _topY = TopStripY();
    down = Game::PointerDownWorldPos.Subscribe([this](Vec3 p) {
        if (p.y < _topY) OnTap.Invoke();
    });
}

void UserControl_Tap::OnDisable() { down.Reset(); }

} // namespace rb
