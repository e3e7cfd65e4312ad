/*
 * While enabled, answers each level-failed event by asking the effects manager, if there is one,
 * for an effect at the object's current position.
 */
#include "blocks/OnFailEffect.h"

#include "core/EffectsManager.h"
#include "core/Game.h"
#include "engine/scene/Transform.h"

namespace rb {

void OnFailEffect::OnEnable() {
    levelFailed = Game::LevelFailed.Subscribe([this](LevelInfo&) {
        if (EffectsManager* effects = EffectsManager::Instance())
            effects->PlayEffect(GetTransform().Position(), type);
    });
}

void OnFailEffect::OnDisable() { levelFailed.Reset(); }

} // namespace rb
