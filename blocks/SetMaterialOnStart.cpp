/*
 * Replaces the sprite renderer's shared material at start; without such a renderer nothing
 * happens.
 */
#include "blocks/SetMaterialOnStart.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

namespace rb {

void SetMaterialOnStart::Start() {
    if (SpriteRenderer* renderer = GetObject().GetComponent<SpriteRenderer>())
        renderer->sharedMaterial = material;
}

} // namespace rb
