/*
 * Takes the goal box from the sprite's bounds once, at start, and tests positions against that
 * copy.
 */
#include "physics/rope2d/RopeWordTargetPosition.h"

#include "engine/render/SpriteRenderer.h"

namespace rb {

void RopeWordTargetPosition::Start() {
    // Without a sprite the box keeps its default.
    if (SpriteRenderer* sprite = GetComponent<SpriteRenderer>()) {
        _bounds = sprite->GetBounds();
        sprite->SetEnabled(false);
    }
}

bool RopeWordTargetPosition::Contains(const Vec3& position) const {
    return _bounds.Contains({position.x, position.y, _bounds.center.z});
}

} // namespace rb
