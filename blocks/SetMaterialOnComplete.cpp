/*
 * Replaces the sprite renderer's shared material on completion; without such a renderer nothing
 * happens.
 */
#include "blocks/SetMaterialOnComplete.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

namespace rb {

void SetMaterialOnComplete::OnLevelCompleted() {
    if (SpriteRenderer* renderer = GetObject().GetComponent<SpriteRenderer>()) renderer->sharedMaterial = mat;
}

} // namespace rb
