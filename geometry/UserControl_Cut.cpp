/*
 * Turns pointer events into world-space segments for OnCut. A press puts both stored points on one
 * spot, and each long enough move reports the stretch from the last point.
 */
#include "geometry/UserControl_Cut.h"

#include "core/Game.h"
#include "engine/render/Camera.h"

namespace rb {

namespace {
constexpr float kMinStep = 0.1f;
}

void UserControl_Cut::Awake() { current = this; }

void UserControl_Cut::Start() { _mainCamera = Camera::Main(); }

void UserControl_Cut::OnEnable() {
    down = Game::PointerDown.Subscribe([this](Vec2 s) { PointerDown(s); });
    move = Game::PointerMove.Subscribe([this](Vec2 s) { PointerMove(s); });
}

void UserControl_Cut::OnDisable() {
    down.Reset();
    move.Reset();
}

Vec3 UserControl_Cut::PositionFromMousePos(Vec2 mousePos) const {
    Camera* camera = _mainCamera.Get();
    // Covers calls made before Start or after the stored camera is gone.
    if (!camera) camera = Camera::Main();
    return camera ? camera->ScreenToWorldPoint({mousePos.x, mousePos.y, 0}) : Vec3(mousePos);
}

void UserControl_Cut::PointerDown(Vec2 screen) { _previous = _last = PositionFromMousePos(screen).XY(); }

void UserControl_Cut::PointerMove(Vec2 screen) {
    const Vec2 w = PositionFromMousePos(screen).XY();
    // Short moves leave _last alone, so they add up: two 0.06 steps in line report one 0.12
    // segment.
    if (Vec2::Distance(w, _last) <= kMinStep) return;
    _previous = _last;
    _last = w;
    OnCut.Raise(_previous, _last);
}

} // namespace rb
