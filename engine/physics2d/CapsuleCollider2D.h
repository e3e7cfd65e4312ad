#pragma once

#include "engine/physics2d/CapsuleDirection2D.h"
#include "engine/physics2d/Collider2D.h"

namespace rb {

// A box of size with fully rounded ends along direction; a circle when the size is not longer
// along direction than across it.
class CapsuleCollider2D : public Collider2D {
public:
    Vec2 Size() const { return size; }
    void SetSize(Vec2 value);
    CapsuleDirection2D Direction() const { return direction; }
    void SetDirection(CapsuleDirection2D value);
    void BuildShapes(ColliderShapes2D& shapes) const override;

private:
    friend void RegisterPhysics2DComponents();
    Vec2 size{0.5f, 1};
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;
};

} // namespace rb
