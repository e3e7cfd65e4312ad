/*
 * Writes one colour straight into the sprite and both ends of the trail, looking the renderers up
 * on each call and skipping one that is absent.
 */
#include "blocks/MoveTransformEffect.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Object.h"

namespace rb {

void MoveTransformEffect::SetColor(const Color& color) {
    if (SpriteRenderer* sprite = GetObject().GetComponent<SpriteRenderer>()) sprite->color = color;
    if (TrailRenderer* trail = GetObject().GetComponent<TrailRenderer>()) {
        trail->startColor = color;
        trail->endColor = color;
    }
}

} // namespace rb
