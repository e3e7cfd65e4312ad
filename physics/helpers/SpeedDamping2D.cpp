/*
 * Awake finds the body and each FixedUpdate scales its velocity, so the loss compounds: 0.99
 * leaves about 37% after 100 steps.
 */
#include "physics/helpers/SpeedDamping2D.h"

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"

namespace rb {

void SpeedDamping2D::Awake() { _body = GetComponent<Rigidbody2D>(); }

void SpeedDamping2D::FixedUpdate() {
    if (Rigidbody2D* body = _body.Get()) body->SetVelocity(body->Velocity() * damping);
}

} // namespace rb
