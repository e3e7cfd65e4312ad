#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace rb {

class Object;

// A handle of a 2D rope: its particle can be pinned to it, and it can drag another object along.
class Rope2DControlPoint : public Component {
public:
    bool isFixed = false;
    Handle<Object> connectedTransfom;
    Vec3 connectedTransfomOffset;  // the connected object's position minus the handle's
    bool enableCollisions = false; // lets this particle collide while the rope's collisions are off
    float collisionRadius = -1;    // above 0: this particle's own radius

    // Remembers the object and its offset from the handle; none does nothing.
    void Connect(Object* target);
    void SetFixed(bool value) { isFixed = value; }

    void Start() override;
    void LateUpdate() override;
};

} // namespace rb
