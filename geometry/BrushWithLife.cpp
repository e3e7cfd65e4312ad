/*
 * Drains a brush's ink by frame time and mirrors what is left onto its sprite, collider and
 * texture marker, with Start and Update both ending in ShowInk.
 */
#include "geometry/BrushWithLife.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "geometry/CustomTextureObj.h"

#include <algorithm>

namespace rb {

void BrushWithLife::Start() {
    _spriteRenderer = GetComponent<SpriteRenderer>();
    _customtexture = GetComponent<CustomTextureObj>();
    _collider2D = GetComponent<Collider2D>();
    ShowInk(); // starts empty: clear, not painting, not colliding
}

void BrushWithLife::Update() {
    if (Collider2D* area = rechargeArea.Get(); area && area->OverlapPoint(GetTransform().Position().XY()))
        _life = maxLife;
    // Draining follows the refill, so a brush inside the area ends the frame one frame's time
    // below maxLife.
    _life = std::max(0.f, _life - Time::DeltaTime());
    ShowInk();
}

void BrushWithLife::ShowInk() {
    // With 1.5 s left the blend is 0.5; from 3 s up the sprite stays opaque white.
    if (SpriteRenderer* sprite = _spriteRenderer.Get())
        sprite->color = Color::Lerp({0, 0, 0, 0}, {1, 1, 1, 1}, std::clamp(_life / kFadeSeconds, 0.f, 1.f));
    const bool inked = _life > 0;
    if (Collider2D* collider = _collider2D.Get(); collider && collider->IsEnabled() != inked)
        collider->SetEnabled(inked);
    if (CustomTextureObj* marker = _customtexture.Get(); marker && marker->IsEnabled() != inked)
        marker->SetEnabled(inked);
}

} // namespace rb
