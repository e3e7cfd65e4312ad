/*
 * On each collision marks itself completed, destroys the other object if it still exists, then
 * raises OnComplete.
 */
#include "blocks/RemoveArea.h"

#include "engine/scene/Object.h"

namespace rb {

void RemoveArea::OnCollisionEnter2D(const Collision2D& collision) {
    _completed = true;
    if (Object* other = collision.otherObject.Get()) Object::Destroy(other);
    OnComplete.Invoke();
}

} // namespace rb
