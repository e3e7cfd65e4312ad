/*
 * Subscribes to the level-completed event while enabled and answers it by starting a tween of its
 * object's rotation to zero.
 */
#include "fluid/FluidRotationLevel.h"

#include "core/Game.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"

namespace rb {

void FluidRotationLevel::OnEnable() {
    completed = Game::LevelCompleted.Subscribe([this](LevelInfo&) {
        RotateTo(GetObject(), {0, 0, 0}, kTurnSeconds);
    });
}

void FluidRotationLevel::OnDisable() { completed.Reset(); }

} // namespace rb
