/*
 * Recolours the sprite every frame from one axis of the object's local scale. Start looks the
 * sprite up; without one, Update does nothing.
 */
#include "screens/ChangeColorByScale.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

#include <algorithm>

namespace rb {

float ChangeColorByScale::Share(float v) const {
    if (aValue == bValue) return v >= bValue ? 1.f : 0.f;
    // The range may run downwards: with aValue 2 and bValue 1, a scale of 1.5 gives -0.5 / -1 =
    // 0.5.
    return std::clamp((v - aValue) / (bValue - aValue), 0.f, 1.f);
}

void ChangeColorByScale::Start() { _s = GetObject().GetComponent<SpriteRenderer>(); }

void ChangeColorByScale::Update() {
    SpriteRenderer* s = _s.Get();
    if (!s) return;
    const Vec3 scale = GetTransform().LocalScale();
    s->color = Color::Lerp(a, b, Share(scaleX ? scale.x : scale.y));
}

} // namespace rb
