/*
 * Box-shaped collider, centred on its offset, whose size changes go through SetSize so the
 * fixtures get rebuilt.
 */
#pragma once

#include "engine/physics2d/Collider2D.h"

namespace rb {

class BoxCollider2D : public Collider2D {
public:
    Vec2 Size() const { return size; }
    void SetSize(Vec2 value);
    void BuildShapes(ColliderShapes2D& shapes) const override;

private:
    friend void RegisterPhysics2DComponents();
    Vec2 size{1, 1};
};

} // namespace rb
