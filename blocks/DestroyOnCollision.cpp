/*
 * Both contact handlers pass through Counts and end in Vanish, which deactivates the object. That
 * inactive state is the only record of completion, so reactivating the object makes it incomplete
 * again. Start must resolve the layer names before the layer filters take effect.
 */
#include "blocks/DestroyOnCollision.h"

#include "core/EffectsManager.h"
#include "core/Game.h"
#include "engine/random/Random.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"

#include <algorithm>

namespace rb {

// An empty name leaves its index at -1, which switches that layer filter off.
void DestroyOnCollision::Start() {
    if (!exceptLayer.empty()) _exeptLayer = Layers::NameToLayer(exceptLayer);
    if (!onlyLayer.empty()) _onlyLayer = Layers::NameToLayer(onlyLayer);
}

void DestroyOnCollision::OnEnable() {
    levelCompleted = Game::LevelCompletedAnimationStarted.Subscribe([this](LevelInfo&) {
        if (DisableOnComplete) SetEnabled(false);
    });
}

void DestroyOnCollision::OnDisable() { levelCompleted.Reset(); }

// Exclusions win: a collider in both except and only is refused. When only and onlyLayer are both
// set, a contact must satisfy both.
bool DestroyOnCollision::Counts(const Handle<Collider2D>& other, int otherLayer) const {
    if (std::find(except.begin(), except.end(), other) != except.end()) return false;
    if (_exeptLayer >= 0 && otherLayer == _exeptLayer) return false;
    if (!only.empty() && std::find(only.begin(), only.end(), other) == only.end()) return false;
    if (_onlyLayer >= 0 && otherLayer != _onlyLayer) return false;
    return true;
}

void DestroyOnCollision::OnCollisionEnter2D(const Collision2D& collision) {
    // The active check keeps a further contact from bursting the object twice.
    if (!IsActiveAndEnabled() || !Counts(collision.otherCollider, collision.otherLayer)) return;
    Vec2 at = collision.contacts.empty() ? GetTransform().Position().XY() : collision.contacts[0].point;
    Vanish({at.x, at.y, 0});
}

void DestroyOnCollision::OnTriggerEnter2D(const Collision2D& trigger) {
    if (!IsActiveAndEnabled() || !destroyOnTriggerCollision) return;
    if (!Counts(trigger.otherCollider, trigger.otherLayer)) return;
    Vanish(GetTransform().Position());
}

void DestroyOnCollision::Vanish(const Vec3& firstExplosion) {
    Vec3 here = GetTransform().Position();
    // Deactivated before the event, so OnDestroy listeners already see IsCompleted as true.
    GetObject().SetActive(false);
    OnDestroy.Invoke();
    EffectsManager* effects = EffectsManager::Instance();
    if (!effects) return;
    effects->PlayEffect(firstExplosion, FXType::Explosion);
    // Two more bursts scatter around the object's own position, up to 50 units sideways and 100
    // vertically.
    for (int i = 0; i < 2; ++i) {
        float dx = static_cast<float>(Random::Range(-50, 50));
        float dy = static_cast<float>(Random::Range(-100, 100));
        effects->PlayEffect(here + Vec3{dx, dy, 0}, FXType::Explosion);
    }
}

bool DestroyOnCollision::IsCompleted() const { return !GetObject().IsActiveInHierarchy(); }

} // namespace rb
