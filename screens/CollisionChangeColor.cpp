/*
 * Paints the sprite found in Start with one of two colours as trigger events arrive. Until the
 * first event the sprite keeps the colour it had.
 */
#include "screens/CollisionChangeColor.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

namespace rb {

void CollisionChangeColor::Start() { _sprite = GetObject().GetComponent<SpriteRenderer>(); }

void CollisionChangeColor::OnTriggerEnter2D(const Collision2D&) { SetColor(collisionColor); }

void CollisionChangeColor::OnTriggerExit2D(const Collision2D&) { SetColor(noCollisionColor); }

void CollisionChangeColor::SetColor(const Color& c) {
    if (SpriteRenderer* sprite = _sprite.Get()) sprite->color = c;
}

} // namespace rb
