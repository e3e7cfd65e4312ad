/*
 * Stores a polygon's paths and turns them into convex shapes for the physics world. Edits only
 * replace the stored points and call MarkShapeChanged; the decomposition waits until ConvexPieces
 * is asked for, usually through BuildShapes. The offset is added on the way out, in GetWorldPath
 * and BuildShapes, so paths and cached pieces stay free of it.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include "engine/physics2d/PolygonDecomposition2D.h"
#include "engine/scene/Object.h"

namespace rb {

PolygonCollider2D::PolygonCollider2D()
    : paths{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}} {}

void PolygonCollider2D::SetPathCount(int count) {
    paths.resize(static_cast<size_t>(std::max(count, 0)));
    MarkShapeChanged();
}

const std::vector<Vec2>& PolygonCollider2D::GetPath(int index) const {
    static const std::vector<Vec2> none;
    return index >= 0 && index < PathCount() ? paths[static_cast<size_t>(index)] : none;
}

// Writing past the end fills the gap with empty paths: index 3 on a one-path collider leaves paths
// 1 and 2 empty, and those give no piece.
void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
    if (index < 0) return;
    if (index >= PathCount()) paths.resize(static_cast<size_t>(index) + 1);
    paths[static_cast<size_t>(index)] = std::move(points);
    MarkShapeChanged();
}

std::vector<Vec2> PolygonCollider2D::GetWorldPath(int index) const {
    std::vector<Vec2> world;
    const Transform& t = GetTransform();
    for (Vec2 p : GetPath(index)) {
        Vec3 w = t.TransformPoint({p.x + Offset().x, p.y + Offset().y, 0});
        world.push_back({w.x, w.y});
    }
    return world;
}

std::vector<Vec2> PolygonCollider2D::Points() const {
    std::vector<Vec2> all;
    for (const auto& path : paths)
        all.insert(all.end(), path.begin(), path.end());
    return all;
}

// The reference points into the cache, so a later call after a path edit replaces what it refers
// to.
const std::vector<std::vector<Vec2>>& PolygonCollider2D::ConvexPieces() const {
    // Decomposing is the costly part; redo it only when the paths changed.
    if (piecesOf != paths) {
        pieces = DecomposePolygonPaths(paths);
        piecesOf = paths;
    }
    return pieces;
}

void PolygonCollider2D::BuildShapes(ColliderShapes2D& shapes) const {
    for (const auto& piece : ConvexPieces()) {
        std::vector<Vec2>& polygon = shapes.polygons.emplace_back();
        for (Vec2 p : piece)
            polygon.push_back(p + Offset());
    }
}

} // namespace rb
