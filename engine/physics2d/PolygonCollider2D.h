#pragma once

#include "engine/math/Vec2.h"
#include "engine/physics2d/Collider2D.h"

#include <vector>

namespace rb {

// One or more paths of local points (offset not included). The filled area is their union
// under the non-zero rule, so a path wound against the one around it is a hole. Paths are
// cleaned and cut into convex pieces; what cannot be an area is left out, never an error.
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();

    int PathCount() const { return static_cast<int>(paths.size()); }
    // Adds empty paths or drops the last ones.
    void SetPathCount(int count);
    // Empty for an index out of range.
    const std::vector<Vec2>& GetPath(int index) const;
    void SetPath(int index, std::vector<Vec2> points);
    // Path points in world space, through the offset and the transform.
    std::vector<Vec2> GetWorldPath(int index) const;
    // Every path's points in order, like a single point list.
    std::vector<Vec2> Points() const;
    // The convex pieces the paths became, local units, offset not included.
    const std::vector<std::vector<Vec2>>& ConvexPieces() const;

    void BuildShapes(ColliderShapes2D& shapes) const override;

private:
    friend void RegisterPhysics2DComponents();
    std::vector<std::vector<Vec2>> paths;
    mutable std::vector<std::vector<Vec2>> pieces;
    mutable std::vector<std::vector<Vec2>> piecesOf; // the paths the pieces were made from
};

} // namespace rb
