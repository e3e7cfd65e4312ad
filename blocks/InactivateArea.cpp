/*
 * Reacts to solid collisions, not triggers, and skips an object already gone.
 */
#include "blocks/InactivateArea.h"

#include "engine/scene/Object.h"

namespace rb {

void InactivateArea::OnCollisionEnter2D(const Collision2D& collision) {
    if (Object* other = collision.otherObject.Get()) other->SetActive(false);
}

} // namespace rb
