#pragma once

#include "engine/physics2d/Collider2D.h"

namespace rb {

// Under a non-uniform scale the radius takes the larger of the two scales.
class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius; }
    void SetRadius(float value);
    void BuildShapes(ColliderShapes2D& shapes) const override;

private:
    friend void RegisterPhysics2DComponents();
    float radius = 0.5f;
};

} // namespace rb
