/*
 * Reacts to a collision by playing an explosion and removing the other object, provided it carries
 * a Slicable2D.
 */
#include "geometry/RemoveSlices.h"

#include "core/EffectsManager.h"
#include "engine/scene/Object.h"
#include "engine/slicing/Slicable2D.h"

namespace rb {

void RemoveSlices::OnCollisionEnter2D(const Collision2D& collision) {
    Object* other = collision.otherObject.Get();
    if (!other || !other->GetComponent<Slicable2D>()) return;
    // A collision may list no contacts; the piece's own position then places the effect.
    const Vec2 at =
        collision.contacts.empty() ? other->GetTransform().Position().XY() : collision.contacts[0].point;
    if (EffectsManager* effects = EffectsManager::Instance())
        effects->PlayEffect({at.x, at.y, 0}, FXType::Explosion);
    other->SetActive(false);
    Object::Destroy(other);
}

} // namespace rb
