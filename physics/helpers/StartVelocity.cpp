/*
 * Each enable overwrites the body's current velocity; without a body nothing happens.
 */
#include "physics/helpers/StartVelocity.h"

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"

namespace rb {

void StartVelocity::OnEnable() {
    if (Rigidbody2D* body = GetComponent<Rigidbody2D>()) body->SetVelocity(velocity);
}

} // namespace rb
