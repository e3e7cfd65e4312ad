#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace rb {

class PolygonCollider2D;

// Marks a polygon collider as one the fluid pours against.
class FluidCollider : public Component {
public:
    void Awake() override;

private:
    Handle<PolygonCollider2D> polygon;
};

} // namespace rb
