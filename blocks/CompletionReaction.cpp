/*
 * Holds the subscription exactly as long as the component is enabled, because its handler captures
 * a bare this.
 */
#include "blocks/CompletionReaction.h"

#include "core/Game.h"

namespace rb {

void CompletionReaction::OnEnable() {
    levelCompleted =
        Game::LevelCompletedAnimationStarted.Subscribe([this](LevelInfo&) { OnLevelCompleted(); });
}

void CompletionReaction::OnDisable() { levelCompleted.Reset(); }

} // namespace rb
