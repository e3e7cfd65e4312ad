/*
 * Filters contacts by the other object, then latches completion; no later contact clears it.
 */
#include "blocks/CompleteOnCollision.h"

#include "engine/scene/Object.h"

namespace rb {

void CompleteOnCollision::Count(const Collision2D& contact) {
    if (!collisionObject.IsNull() && !(contact.otherObject == collisionObject)) return;
    _completed = true;
    OnComplete.Invoke();
}

} // namespace rb
