/*
 * Plays a configured effect at the object's position, either on request through Play or, with
 * PlayOnAwake set, at each enable, keeping a handle so that the next disable can stop it.
 */
#include "core/PlayEffect.h"

#include "core/EffectsManager.h"
#include "engine/log/Log.h"
#include "engine/scene/Object.h"

namespace rb {

void PlayEffect::Play() {
    if (EffectsManager* effects = EffectsManager::Instance())
        effects->PlayEffect(GetTransform().Position(), effect);
}

void PlayEffect::OnEnable() {
    if (!PlayOnAwake) return;
    EffectsManager* effects = EffectsManager::Instance();
    // The handle is empty when there is no manager, so OnDisable then finds nothing to stop.
    _effect = effects ? Handle<ParticleSystem>(effects->PlayEffect(GetTransform().Position(), effect))
                      : Handle<ParticleSystem>();
}

void PlayEffect::OnDisable() {
    if (!PlayOnAwake) return;
    if (ParticleSystem* e = _effect.Get()) {
        e->Stop();
    } else {
        Log::Warning("PlayEffect on {}: no effect was playing to stop", GetObject().Path());
    }
    _effect.Reset();
}

} // namespace rb
