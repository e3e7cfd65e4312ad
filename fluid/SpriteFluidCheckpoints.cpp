/*
 * Lays a world-space grid of checkpoints over the opaque part of a sprite once, at start, then
 * updates it each frame until enough points are gone and raises the completion event. Two global
 * game events only switch a flag, which the frame update reads to draw the remaining points.
 */
#include "fluid/SpriteFluidCheckpoints.h"

#include "core/Game.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace rb {

void SpriteFluidCheckpoints::Start() { BuildGrid(); }

// The callbacks capture this, so OnDisable has to drop both subscriptions.
void SpriteFluidCheckpoints::OnEnable() {
    show = Game::ShowHints.Subscribe([this] { _showHints = true; });
    hide = Game::HideHints.Subscribe([this] { _showHints = false; });
}

void SpriteFluidCheckpoints::OnDisable() {
    show.Reset();
    hide.Reset();
}

void SpriteFluidCheckpoints::BuildGrid() {
    const SpriteRenderer* renderer = GetComponent<SpriteRenderer>();
    const Texture* texture = renderer && renderer->sprite ? renderer->sprite->GetTexture().get() : nullptr;
    // A step of 0 or less would never leave the first column.
    if (!texture || interval <= 0) return;
    const Bounds bounds = renderer->GetBounds();
    const Vec3 min = bounds.Min(), max = bounds.Max(), size = bounds.Size();
    // Both sizes are divisors in the pixel mapping below.
    if (size.x <= 0 || size.y <= 0) return;
    const int w = texture->Width(), h = texture->Height();
    const auto step = static_cast<float>(interval);
    for (float x = min.x; x <= max.x; x += step)
        for (float y = min.y; y <= max.y; y += step) {
            // Maps the bounds onto pixels 0 to w - 1, so the far edge stays inside the texture: 10
            // units into a width of 40 with w = 101 gives column 25.
            const int column = static_cast<int>(std::floor((x - min.x) / size.x * static_cast<float>(w - 1)));
            const int row = static_cast<int>(std::floor((y - min.y) / size.y * static_cast<float>(h - 1)));
            if (texture->GetPixel(column, row).a > alphaCutout) _checkpoints.AddCheckPoint({x, y});
        }
}

void SpriteFluidCheckpoints::Update() {
    if (!IsCompleted()) {
        _checkpoints.UpdateCheckPoints(&GetTransform());
        // Tested again after the update, so the event fires in the frame that reaches the
        // percentage; later frames skip this block while the state stays complete.
        if (IsCompleted()) OnComplete.Invoke();
    }
    if (_showHints) DrawHintPoints();
}

void SpriteFluidCheckpoints::DrawHintPoints() const { _checkpoints.DrawHintPoints(&GetTransform()); }

} // namespace rb
