/*
 * Swaps the sprite when the level completes, doing nothing if the object has no sprite renderer.
 */
#include "blocks/ChangeSpriteOnComplete.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

namespace rb {

void ChangeSpriteOnComplete::OnLevelCompleted() {
    if (SpriteRenderer* renderer = GetObject().GetComponent<SpriteRenderer>()) renderer->sprite = sprite;
}

} // namespace rb
