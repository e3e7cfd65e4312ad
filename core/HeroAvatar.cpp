/*
 * Disables the object's SpriteRenderer at start; an object without one is left alone.
 */
#include "core/HeroAvatar.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

namespace rb {

void HeroAvatar::Start() {
    if (SpriteRenderer* sprite = GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
}

} // namespace rb
