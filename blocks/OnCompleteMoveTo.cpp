/*
 * Records the start and goal once on completion, then interpolates linearly between them in
 * Update, so later moves of the target are not followed.
 */
#include "blocks/OnCompleteMoveTo.h"

#include "blocks/RopeHandle.h"
#include "core/Utils.h"
#include "engine/motion/IdleWobble.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace rb {

void OnCompleteMoveTo::OnLevelCompleted() {
    Object* goal = target.Get();
    if (!goal) return;
    _startPos = GetTransform().Position();
    Vec3 p = goal->GetTransform().Position();
    _moveToPos = {p.x, p.y, _startPos.z};
    Utils::DisableComponent<IdleWobble>(GetObject());
    FixRopeHandle(GetObject());
    _time = 0;
    _startMove = true;
}

void OnCompleteMoveTo::Update() {
    if (!_startMove) return;
    _time += Time::DeltaTime();
    // No time to move in: there at once.
    float k = moveTime > 0 ? std::clamp(_time / moveTime, 0.f, 1.f) : 1.f;
    // With a moveTime of 0.5, 0.25 seconds gives k = 0.5, halfway. Afterwards k stays 1 and the
    // goal is written every frame, overriding other movers.
    GetTransform().SetPosition(_startPos + (_moveToPos - _startPos) * k);
}

} // namespace rb
