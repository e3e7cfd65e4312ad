/*
 * Sweeps the object between x -100 and 100 while adding up the pointer's sideways travel, and
 * finishes once the sum passes 20.
 */
#include "blocks/SwipeTutorial.h"

#include "core/Game.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"

#include <cmath>

namespace rb {

void SwipeTutorial::Start() {
    Vec3 p = GetTransform().Position();
    GetTransform().SetPosition({-100, p.y, p.z});
    MoveXTo(GetObject(), 100, time).SetEase(Ease::InOutSine).SetLoops(-1, LoopMode::PingPong);
}

void SwipeTutorial::OnEnable() {
    down = Game::PointerDownWorldPos.Subscribe([this](Vec3) { _hasPrevPos = false; });
    move = Game::PointerMoveWorldPos.Subscribe([this](Vec3 p) { OnMove(p.XY()); });
}

void SwipeTutorial::OnDisable() {
    down.Reset();
    move.Reset();
}

void SwipeTutorial::OnMove(Vec2 p) {
    // Steps count by size, not direction: from 0 to 12 and back to 3 gives 12 + 9 = 21, which
    // completes.
    if (_hasPrevPos) xMove += std::fabs(prevPos.x - p.x);
    prevPos = p;
    _hasPrevPos = true;
    if (xMove > 20) {
        OnComplete.Invoke();
        GetObject().SetActive(false);
    }
}

} // namespace rb
