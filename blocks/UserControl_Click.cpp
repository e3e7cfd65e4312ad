/*
 * Turns world-space presses and releases into tap events: a press stores the position its release
 * is measured against, and both are checked against a strip height read at each enable.
 */
#include "blocks/UserControl_Click.h"

#include "blocks/UserControl_Tap.h"
#include "core/Game.h"

namespace rb {

void UserControl_Click::OnEnable() {
    _topY = UserControl_Tap::TopStripY();
    down = Game::PointerDownWorldPos.Subscribe([this](Vec3 p) { OnDown(p); });
    up = Game::PointerUpWorldPos.Subscribe([this](Vec3 p) { OnUp(p); });
}

void UserControl_Click::OnDisable() {
    down.Reset();
    up.Reset();
}

void UserControl_Click::OnDown(const Vec3& p) {
    OnTapDown.Invoke();
    _pointerDownPos = p;
    if (tap && p.y < _topY) OnClick.Invoke();
}

void UserControl_Click::OnUp(const Vec3& p) {
    OnTapUp.Invoke();
    // The limit is exclusive: a press at (0, 0) released at (6, 8) is exactly 10 away and raises
    // no OnClick.
    if (!tap && p.y < _topY && Vec3::Distance(_pointerDownPos, p) < 10) OnClick.Invoke();
}

} // namespace rb
