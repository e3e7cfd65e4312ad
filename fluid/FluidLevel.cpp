/*
 * Turns a pointer drag into a gravity change, at most one per touch.
 */
#include "fluid/FluidLevel.h"

#include "core/Game.h"
#include "fluid/Fluid.h"

#include <cmath>

namespace rb {

void FluidLevel::OnEnable() {
    down = Game::PointerDown.Subscribe([this](Vec2 s) {
        _touchStartPos = s;
        // Read only when a touch begins, so changing _stopTouches during a touch takes effect from
        // the next one.
        _ignoreTouch = _stopTouches;
    });
    move = Game::PointerMove.Subscribe([this](Vec2 s) { OnMove(s); });
}

void FluidLevel::OnDisable() {
    down.Reset();
    move.Reset();
}

void FluidLevel::OnMove(Vec2 screen) {
    if (_ignoreTouch) return;
    Vec2 d = screen - _touchStartPos;
    // Movements of up to one unit don't count yet.
    if (d.Length() <= 1) return;
    // An exact diagonal counts as vertical.
    if (std::fabs(d.x) > std::fabs(d.y))
        Fluid::ChangeGravityDirection({d.x < 0 ? -1.f : 1.f, 0});
    else
        Fluid::ChangeGravityDirection({0, d.y < 0 ? -1.f : 1.f});
    _ignoreTouch = true;
}

} // namespace rb
