/*
 * Turns the box's size and offset into one local four-point polygon.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <cmath>

namespace rb {

void BoxCollider2D::SetSize(Vec2 value) {
    size = value;
    MarkShapeChanged();
}

void BoxCollider2D::BuildShapes(ColliderShapes2D& shapes) const {
    // With one negative side the corners would run clockwise; the absolute values keep them
    // counter-clockwise.
    const Vec2 half{std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f};
    const Vec2 c = Offset();
    shapes.polygons.push_back({{c.x - half.x, c.y - half.y},
                               {c.x + half.x, c.y - half.y},
                               {c.x + half.x, c.y + half.y},
                               {c.x - half.x, c.y + half.y}});
}

} // namespace rb
