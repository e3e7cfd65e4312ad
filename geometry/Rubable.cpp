/*
 * Turns pointer events into rubbing distance. While enabled, a press records the starting point
 * and each move inside the renderer's bounds subtracts the distance from the last recorded point.
 */
#include "geometry/Rubable.h"

#include "core/Game.h"
#include "core/QVLExtension.h"
#include "engine/render/Renderer.h"

namespace rb {

void Rubable::OnEnable() {
    _renderer = GetComponent<Renderer>();
    down = Game::PointerDownWorldPos.Subscribe([this](Vec3 p) { OnDown(p); });
    move = Game::PointerMoveWorldPos.Subscribe([this](Vec3 p) { OnMove(p); });
}

void Rubable::OnDisable() {
    down.Reset();
    move.Reset();
}

void Rubable::OnDown(const Vec3& pos) {
    _prevPos = pos;
    _prevInside = Inside(pos);
}

void Rubable::OnMove(const Vec3& pos) {
    // With 10 to go, three moves of 4 leave 6, 2 and -2; the last raises the event, and this test
    // then stops further counting.
    if (rubToComplete <= 0 || !Inside(pos)) return;
    // A finger that came in from outside (or was never seen going down) starts counting here.
    if (_prevInside) rubToComplete -= (pos.XY() - _prevPos.XY()).Length();
    _prevPos = pos;
    _prevInside = true;
    if (rubToComplete <= 0) OnComplete.Invoke();
}

bool Rubable::Inside(const Vec3& pos) const {
    const Renderer* renderer = _renderer.Get();
    return renderer && QVLExtension::ContainsPoint2D(renderer->GetBounds(), pos);
}

} // namespace rb
