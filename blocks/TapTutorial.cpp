/*
 * Pulses the object between its starting scale and nine tenths of it, half a second each way, and
 * deactivates it when the win animation starts.
 */
#include "blocks/TapTutorial.h"

#include "core/Game.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"

namespace rb {

void TapTutorial::Start() {
    ScaleTo(GetObject(), GetTransform().LocalScale() * 0.9f, 0.5f).SetLoops(-1, LoopMode::PingPong);
}

void TapTutorial::OnEnable() {
    levelCompleted =
        Game::LevelCompletedAnimationStarted.Subscribe([this](LevelInfo&) { GetObject().SetActive(false); });
}

void TapTutorial::OnDisable() { levelCompleted.Reset(); }

} // namespace rb
