#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

#include <vector>

namespace rb {

class PolygonCollider2D;

// Authoring: hand edits of the polygon collider paths around a sprite, each run from the editor
// on the object that carries both. Paths are in the object's local space.
class SpriteCollidersEditor : public Component {
public:
    static constexpr float kBoundaryMargin = 50; // the boundary ring's distance outside the sprite
    static constexpr Vec2 kOutOfTheWay{1000, 1000};

    int N = 1;
    float holeOffset = 10;

    // The collider's path count becomes N.
    void SetPathsCount();
    // Path i takes path i + N, then the last N paths go.
    void RemoveFirstNPaths();
    // A fresh collider traced from the sprite's outline in place of the present one.
    void RebuildColliders();
    // Path 0 becomes the sprite's bounds grown by the margin on every side.
    void CreateBoundaryCollider();
    // The same ring put first, with the former path 0 moved to a new last path.
    void AddFirstBoundaryCollider();
    // A new last path: path 0 moved holeOffset along each corner's bisector, inward for a
    // counter-clockwise path.
    void AddInnerHoleWithOffset();
    // Paths of three points or fewer are moved out of the way.
    void Remove3VertexColliders();
    void Scale1();
    void Scale15();
    void Scale2();

    // A closed path with every corner moved `offset` along its bisector normal.
    static std::vector<Vec2> OffsetPath(const std::vector<Vec2>& path, float offset);

private:
    std::vector<Vec2> BoundaryRing() const;
    void SetScale(float scale);
};

} // namespace rb
