/*
 * Passes progress to the sprite's shader, touching the renderer only when the value has changed.
 */
#include "screens/SpriteWithProgress.h"

#include "engine/math/Scalar.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

namespace rb {

void SpriteWithProgress::Awake() { _renderer = GetObject().GetComponent<SpriteRenderer>(); }

// No progress from 0 to 1 comes near -1, so the first Update writes even a progress of 0.
void SpriteWithProgress::Start() { _lastProgress = -1; }

void SpriteWithProgress::Update() {
    if (Approximately(progress, _lastProgress)) return;
    _lastProgress = progress;
    SpriteRenderer* renderer = _renderer.Get();
    if (!renderer) return;
    renderer->GetPropertyBlock(_propBlock);
    // Inverted, a progress of 0.3 is sent as 0.7.
    _propBlock.SetFloat("_Progress", inverseProgress ? 1 - progress : progress);
    renderer->SetPropertyBlock(_propBlock);
}

} // namespace rb
