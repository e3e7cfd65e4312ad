#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vec3.h"

namespace rb {

class Object;

// One particle of a 3D rope and the object that shows it.
struct RopePoint {
    Vec3 position;
    Vec3 prevPosition;
    Vec3 velocity;
    float mass = 1;
    bool isFixed = false; // the rope's two ends, held by their end objects
    Handle<Object> renderer;
};

} // namespace rb
