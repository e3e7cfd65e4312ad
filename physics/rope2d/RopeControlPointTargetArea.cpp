/*
 * Tests points against the bounds of the collider found at start, optionally hiding the area's
 * sprite.
 */
#include "physics/rope2d/RopeControlPointTargetArea.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace rb {

void RopeControlPointTargetArea::Start() {
    _collider2D = GetComponent<Collider2D>();
    if (HideSpriteOnStart)
        if (SpriteRenderer* sprite = GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
}

bool RopeControlPointTargetArea::Contains(float x, float y) const {
    const Collider2D* collider = _collider2D.Get();
    // Bounds are a box, whatever the collider's shape; without a collider nothing is inside.
    return collider && collider->GetBounds().Contains({x, y, 0});
}

} // namespace rb
