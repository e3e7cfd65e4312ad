/*
 * Supplies one local circle at the offset; a negative radius counts by its magnitude.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <cmath>

namespace rb {

void CircleCollider2D::SetRadius(float value) {
    radius = value;
    MarkShapeChanged();
}

void CircleCollider2D::BuildShapes(ColliderShapes2D& shapes) const {
    shapes.circles.push_back({Offset(), std::abs(radius)});
}

} // namespace rb
