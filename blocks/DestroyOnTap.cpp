/*
 * Start caches the renderer and colliders, and each pointer down received while enabled is tested
 * against them. A hit deactivates the object.
 */
#include "blocks/DestroyOnTap.h"

#include "core/EffectsManager.h"
#include "core/Game.h"
#include "core/QVLExtension.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"

namespace rb {

void DestroyOnTap::Start() {
    _renderer = GetObject().GetComponent<Renderer>();
    for (Collider2D* collider : GetObject().GetComponents<Collider2D>())
        _colliders.emplace_back(collider);
}

void DestroyOnTap::OnEnable() {
    down = Game::PointerDownWorldPos.Subscribe([this](Vec3 p) { OnDown(p); });
}

void DestroyOnTap::OnDisable() { down.Reset(); }

void DestroyOnTap::OnDown(const Vec3& p) {
    Renderer* renderer = _renderer.Get();
    // Bounds come first as a coarse test; without a renderer no tap ever hits.
    if (!renderer || !QVLExtension::ContainsPoint2D(renderer->GetBounds(), p)) return;
    // With no colliders the bounds alone decide. Colliders destroyed later stay in the list as
    // dead handles, so they do not bring that case back.
    bool hit = _colliders.empty();
    for (const auto& handle : _colliders)
        if (Collider2D* collider = handle.Get(); collider && collider->OverlapPoint(p.XY())) hit = true;
    if (!hit) return;
    if (EffectsManager* effects = EffectsManager::Instance())
        effects->PlayEffect(GetTransform().Position(), FXType::Explosion);
    GetObject().SetActive(false);
}

} // namespace rb
