/*
 * Composes a capsule from two end circles and a rectangle between them, in local units; both
 * setters mark the shape for rebuilding.
 */
#include "engine/physics2d/CapsuleCollider2D.h"

#include <cmath>

namespace rb {

void CapsuleCollider2D::SetSize(Vec2 value) {
    size = value;
    MarkShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D value) {
    direction = value;
    MarkShapeChanged();
}

void CapsuleCollider2D::BuildShapes(ColliderShapes2D& shapes) const {
    const bool vertical = direction == CapsuleDirection2D::Vertical;
    const float along = std::abs(vertical ? size.y : size.x);
    const float across = std::abs(vertical ? size.x : size.y);
    const float radius = across * 0.5f;
    // The default 0.5 x 1 vertical size gives radius 0.25 and reach 0.25. A size wider than it is
    // long clamps to 0.
    const float reach = std::max(along * 0.5f - radius, 0.0f); // centre to each end circle
    const Vec2 c = Offset();
    const Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
    const Vec2 side = vertical ? Vec2{1, 0} : Vec2{0, 1};
    shapes.circles.push_back({c + axis * reach, radius});
    // Both circles would coincide and the rectangle would have no area, so one circle is enough.
    if (reach <= 0) return;
    shapes.circles.push_back({c - axis * reach, radius});
    shapes.polygons.push_back({c - axis * reach - side * radius, c - axis * reach + side * radius,
                               c + axis * reach + side * radius, c + axis * reach - side * radius});
}

} // namespace rb
