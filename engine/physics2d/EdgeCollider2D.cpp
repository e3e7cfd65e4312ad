/*
 * Supplies the points as one open polyline, adding the offset to copies so the stored points stay
 * without it.
 */
#include "engine/physics2d/EdgeCollider2D.h"

namespace rb {

void EdgeCollider2D::SetPoints(std::vector<Vec2> value) {
    points = std::move(value);
    MarkShapeChanged();
}

void EdgeCollider2D::BuildShapes(ColliderShapes2D& shapes) const {
    std::vector<Vec2>& line = shapes.polylines.emplace_back();
    for (Vec2 p : points)
        line.push_back(p + Offset());
}

} // namespace rb
