#include "physics/helpers/CircleForce.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace rb {

void CircleForce::OnTriggerStay2D(const Collision2D& trigger) {
    const Collider2D* other = trigger.otherCollider.Get();
    Rigidbody2D* body = other ? other->AttachedRigidbody() : nullptr;
    if (!body) return;
    Vec3 centre3 = GetTransform().Position();
    Vec2 centre{centre3.x, centre3.y};
    Vec2 closest = other->ClosestPoint(centre);
    Vec2 d = closest - centre;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A collider over the centre has no way out to be pushed along.
    if (length <= 0) return;
    body->AddForceAtPosition(d * (magnitude / length), closest);
}

} // namespace rb
