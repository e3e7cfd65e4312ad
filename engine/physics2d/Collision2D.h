#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"
#include "engine/physics2d/ContactPoint2D.h"

#include <vector>

namespace rb {

class Collider2D;
class Rigidbody2D;

// What a contact or trigger notification tells the components of one collider's object. The
// handles read as none when their target was destroyed (an exit after the other side's
// destruction). Triggers carry no contact points.
struct Collision2D {
    Handle<Collider2D> collider; // the receiving side
    Handle<Collider2D> otherCollider;
    Handle<Rigidbody2D> rigidbody; // none for a collider without a rigid body
    Handle<Rigidbody2D> otherRigidbody;
    Handle<Object> otherObject;
    int otherLayer = 0;
    std::vector<ContactPoint2D> contacts;
    Vec2 relativeVelocity; // other body's velocity minus this body's, world units / s
};

} // namespace rb
