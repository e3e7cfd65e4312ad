/*
 * Measures how much of a sprite has been covered. Start samples the texture on a grid and stores
 * the opaque points; in automatic mode Update passes the colliders over them until the required
 * share is reached, while in manual mode the share changes only through UpdateManualModeProgress.
 * IsCompleted compares whichever share applies with completeRate.
 */
#include "geometry/SpriteCheckPoints.h"

#include "core/Game.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"
#include "engine/vantrel/Vantrel.h"

#include <algorithm>
#include <cmath>

namespace rb {

void SpriteCheckPoints::Start() {
    // This only lowers the requirement: 0.99 becomes 0.97, while 0.9 stays.
    if (Vantrel::Instance().GameConfig().simple_version > 0) completeRate = std::min(completeRate, 0.97f);
    BuildGrid();
    if (checkCollider) checkColliders.push_back(checkCollider);
}

void SpriteCheckPoints::OnEnable() {
    show = Game::ShowHints.Subscribe([this] { _showHints = true; });
    hide = Game::HideHints.Subscribe([this] { _showHints = false; });
}

void SpriteCheckPoints::OnDisable() {
    show.Reset();
    hide.Reset();
}

void SpriteCheckPoints::BuildGrid() {
    const SpriteRenderer* renderer = GetComponent<SpriteRenderer>();
    const Texture* texture = renderer && renderer->sprite ? renderer->sprite->GetTexture().get() : nullptr;
    if (!texture || interval <= 0) return;
    const Bounds local = renderer->GetLocalBounds();
    const Vec3 min = local.Min(), max = local.Max(), size = local.Size();
    if (size.x <= 0 || size.y <= 0) return;
    const int w = texture->Width(), h = texture->Height();
    auto visit = [&](float x, float y) {
        // Maps the local position onto pixel indices: with min -5, size 10 and width 101, x = 0
        // gives column 50 and x = 5 gives column 100, the last one. Scaling by the full width
        // would run one past it.
        const int column = static_cast<int>(std::floor((x - min.x) / size.x * static_cast<float>(w - 1)));
        const int row = static_cast<int>(std::floor((y - min.y) / size.y * static_cast<float>(h - 1)));
        // Points are stored in world space as the sprite stands now, so the transform must be in
        // place before Start.
        if (texture->GetPixel(column, row).a > alphaCutout)
            _checkpoints.AddCheckPoint(GetTransform().TransformPoint({x, y, 0}).XY());
    };
    const auto step = static_cast<float>(interval);
    // Both branches visit the same grid; only the order in which points are added differs, row by
    // row here and column by column below.
    if (HorizontalOrder) {
        for (float y = min.y; y <= max.y; y += step)
            for (float x = min.x; x <= max.x; x += step)
                visit(x, y);
    } else {
        for (float x = min.x; x <= max.x; x += step)
            for (float y = min.y; y <= max.y; y += step)
                visit(x, y);
    }
}

void SpriteCheckPoints::UpdateManualModeProgress() {
    // The list is refilled on each call so that colliders destroyed since the last one are left
    // out.
    _measured.clear();
    for (const auto& handle : checkColliders)
        if (const Collider2D* collider = handle.Get()) _measured.push_back(collider);
    _manualProgressInPercents = _checkpoints.GetOverlapK(_measured);
}

bool SpriteCheckPoints::IsCompleted() const {
    return (manualMode ? _manualProgressInPercents : _checkpoints.Progress()) >= completeRate;
}

void SpriteCheckPoints::Update() {
    // The outer test skips frames after completion, so the event is raised on the frame in which
    // the share is reached.
    if (!manualMode && !IsCompleted()) {
        for (const auto& handle : checkColliders)
            if (const Collider2D* collider = handle.Get()) _checkpoints.UpdateCheckPoints(*collider);
        if (IsCompleted()) OnComplete.Invoke();
    }
    if (_showHints) DrawHintPoints();
}

void SpriteCheckPoints::DrawHintPoints() const {
    if (showHints && !IsCompleted()) _checkpoints.DrawHintPoints();
}

} // namespace rb
