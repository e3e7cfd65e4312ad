#include "blocks/UserControl_ChangeGravity.h"

#include "core/Game.h"

#include <cmath>

namespace rb {

Vec2 UserControl_ChangeGravity::SwipeDirection(Vec2 d) {
    if (std::fabs(d.x) > std::fabs(d.y)) return {d.x < 0 ? -1.f : 1.f, 0};
    return {0, d.y < 0 ? -1.f : 1.f};
}

void UserControl_ChangeGravity::OnEnable() {
    down = Game::PointerDown.Subscribe([this](Vec2 s) {
        _touchStartPos = s;
        _ignoreTouch = false;
    });
    move = Game::PointerMove.Subscribe([this](Vec2 s) { OnMove(s); });
}

void UserControl_ChangeGravity::OnDisable() {
    down.Reset();
    move.Reset();
}

void UserControl_ChangeGravity::OnMove(Vec2 s) {
    if (_ignoreTouch) return;
    Vec2 d = s - _touchStartPos;
    if (d.Length() <= 1) return;
    _lastDirection = SwipeDirection(d);
    // TODO: hand _lastDirection to every enabled fluid world once the fluid world exists; until
    // then a swipe only records its direction.
    _ignoreTouch = true;
}

} // namespace rb
