#pragma once

#include "engine/math/Vec2.h"
#include "engine/physics2d/Collider2D.h"

#include <vector>

namespace rb {

// An open polyline of local points (offset not included), solid from both sides, no area.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& Points() const { return points; }
    void SetPoints(std::vector<Vec2> value);
    void BuildShapes(ColliderShapes2D& shapes) const override;

private:
    friend void RegisterPhysics2DComponents();
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
};

} // namespace rb
