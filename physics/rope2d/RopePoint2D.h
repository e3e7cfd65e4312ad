#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"

namespace rb {

class Rope2DControlPoint;

// One particle of a 2D rope. Velocity is displacement per unit of solver time and is derived
// from the current and previous positions after each step, so moving a particle means writing both.
struct RopePoint2D {
    Vec2 position;
    Vec2 prevPosition;
    Vec2 velocity;
    float mass = 1;
    bool isFixed = false; // returns to its previous position after every move
    Handle<Rope2DControlPoint> controller;
};

} // namespace rb
