/*
 * Edits the paths of the polygon collider on the same object, taking new rings from the sprite's
 * outline, from the renderer's bounds or from a path already there. The path edits look the
 * collider up afresh on every call, and apart from RebuildColliders they do nothing when there is
 * none. Path 0 has a special role: the boundary edits write it and the inner hole is computed from
 * it, so the order in which edits are run changes the result.
 */
#include "geometry/SpriteCollidersEditor.h"

#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace rb {

void SpriteCollidersEditor::SetPathsCount() {
    if (auto* collider = GetComponent<PolygonCollider2D>()) collider->SetPathCount(N);
}

void SpriteCollidersEditor::RemoveFirstNPaths() {
    auto* collider = GetComponent<PolygonCollider2D>();
    if (!collider || N <= 0) return;
    const int count = collider->PathCount();
    const int removed = std::min(N, count);
    // Copying upwards reads each source before it is overwritten. With 5 paths and N = 2, paths 0
    // to 2 take 2 to 4 and the count drops to 3; with N = 9 the cap makes it 5, nothing is copied
    // and no path is left.
    for (int i = 0; i + removed < count; ++i)
        collider->SetPath(i, collider->GetPath(i + removed));
    collider->SetPathCount(count - removed);
}

void SpriteCollidersEditor::RebuildColliders() {
    if (auto* old = GetComponent<PolygonCollider2D>()) Object::Destroy(old);
    auto* collider = GetObject().AddComponent<PolygonCollider2D>();
    const SpriteRenderer* renderer = GetComponent<SpriteRenderer>();
    // Fewer than three points enclose no area, so the new collider then keeps the paths it was
    // created with.
    if (renderer && renderer->sprite && renderer->sprite->Outline().size() >= 3)
        collider->SetPath(0, renderer->sprite->Outline());
}

std::vector<Vec2> SpriteCollidersEditor::BoundaryRing() const {
    const SpriteRenderer* renderer = GetComponent<SpriteRenderer>();
    const Bounds bounds = renderer ? renderer->GetLocalBounds() : Bounds{};
    const Vec2 min = bounds.Min().XY() - Vec2{kBoundaryMargin, kBoundaryMargin};
    const Vec2 max = bounds.Max().XY() + Vec2{kBoundaryMargin, kBoundaryMargin};
    return {{min.x, min.y}, {min.x, max.y}, {max.x, max.y}, {max.x, min.y}};
}

void SpriteCollidersEditor::CreateBoundaryCollider() {
    if (auto* collider = GetComponent<PolygonCollider2D>()) collider->SetPath(0, BoundaryRing());
}

void SpriteCollidersEditor::AddFirstBoundaryCollider() {
    auto* collider = GetComponent<PolygonCollider2D>();
    if (!collider) return;
    const int count = collider->PathCount();
    // The old path 0 has to be copied to the end before the ring overwrites it. With 3 paths it
    // lands at index 3; with none, the ring becomes the only path.
    if (count > 0) collider->SetPath(count, collider->GetPath(0));
    collider->SetPath(0, BoundaryRing());
}

std::vector<Vec2> SpriteCollidersEditor::OffsetPath(const std::vector<Vec2>& path, float offset) {
    std::vector<Vec2> moved;
    moved.reserve(path.size());
    const size_t n = path.size();
    for (size_t i = 0; i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at the
        // first corner.
        const Vec2 before = path[(i + n - 1) % n], at = path[i], after = path[(i + 1) % n];
        // Turning an edge (dx, dy) into (-dy, dx) gives its left-hand normal. At corner (0, 0)
        // between (0, 40) and (40, 0) the normals are (1, 0) and (0, 1), so an offset of 10 moves
        // the corner to about (7.07, 7.07): the corner travels the full offset, the edges less.
        const Vec2 u = Vec2{-(at.y - before.y), at.x - before.x}.Normalized();
        const Vec2 w = Vec2{-(after.y - at.y), after.x - at.x}.Normalized();
        moved.push_back(at + (u + w).Normalized() * offset);
    }
    return moved;
}

void SpriteCollidersEditor::AddInnerHoleWithOffset() {
    auto* collider = GetComponent<PolygonCollider2D>();
    if (!collider || collider->PathCount() == 0) return;
    collider->SetPath(collider->PathCount(), OffsetPath(collider->GetPath(0), holeOffset));
}

void SpriteCollidersEditor::Remove3VertexColliders() {
    auto* collider = GetComponent<PolygonCollider2D>();
    if (!collider) return;
    // Small paths are shifted rather than deleted, so the path count and the other indices stay as
    // they were. A second run shifts them again.
    for (int i = 0; i < collider->PathCount(); ++i) {
        std::vector<Vec2> path = collider->GetPath(i);
        if (path.size() > 3) continue;
        for (Vec2& p : path)
            p = p + kOutOfTheWay;
        collider->SetPath(i, std::move(path));
    }
}

void SpriteCollidersEditor::Scale1() { SetScale(1); }
void SpriteCollidersEditor::Scale15() { SetScale(1.5f); }
void SpriteCollidersEditor::Scale2() { SetScale(2); }

// The scale is set, not multiplied: Scale2 after Scale15 gives 2, not 3.
void SpriteCollidersEditor::SetScale(float scale) { GetTransform().SetLocalScale({scale, scale, scale}); }

} // namespace rb
