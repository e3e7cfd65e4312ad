/*
 * Turns the game's pointer-down and pointer-up events into taps on the renderer's bounds. OnPress
 * decides whether a press counts and leaves _tapInside set for OnRelease, which finishes a click
 * and undoes the press scale.
 */
#include "blocks/TappableObject.h"

#include "core/Game.h"
#include "core/QVLExtension.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"

namespace rb {

void TappableObject::Start() { _renderer = GetObject().GetComponent<Renderer>(); }

void TappableObject::OnEnable() {
    down = Game::PointerDownWorldPos.Subscribe([this](Vec3 p) { OnPress(p); });
    up = Game::PointerUpWorldPos.Subscribe([this](Vec3 p) { OnRelease(p); });
}

void TappableObject::OnDisable() {
    down.Reset();
    up.Reset();
}

void TappableObject::OnPress(const Vec3& p) {
    // Cleared first, so a press that leaves through an early return gives the release nothing to
    // act on.
    _tapInside = false;
    for (const auto& handle : stopTapColliders)
        if (Collider2D* collider = handle.Get(); collider && collider->OverlapPoint(p.XY())) return;
    Renderer* renderer = _renderer.Get();
    if (!renderer) return;
    _tapInside = QVLExtension::ContainsPoint2D(renderer->GetBounds(), p);
    if (!_tapInside) return;
    if (onlyOnClick) {
        _downPos = p;
    } else {
        _completed = true;
        onClick.Invoke();
    }
    if (scaleOnTap) {
        // Taken at each press, before tapScale is written, so the release brings back the scale
        // the object had at that moment.
        _normalScale = GetTransform().LocalScale();
        GetTransform().SetLocalScale(tapScale);
    }
}

void TappableObject::OnRelease(const Vec3& p) {
    if (!_tapInside) return;
    _tapInside = false;
    Renderer* renderer = _renderer.Get();
    if (onlyOnClick && renderer && QVLExtension::ContainsPoint2D(renderer->GetBounds(), p) &&
        Vec3::Distance(_downPos, p) < 1) {
        _completed = true;
        onClick.Invoke();
    }
    if (scaleOnTap) GetTransform().SetLocalScale(_normalScale);
}

} // namespace rb
