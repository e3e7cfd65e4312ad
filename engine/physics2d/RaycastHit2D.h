#pragma once

#include "engine/math/Vec2.h"

namespace rb {

class Collider2D;

// The nearest hit of a ray. collider is a borrow for the current call site only.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0; // world units from the origin
    float fraction = 0; // share of the ray's length

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace rb
