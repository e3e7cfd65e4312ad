#pragma once

#include "engine/core/Handle.h"

namespace rb {

class Rigidbody;

// Two bodies of a RopeRigid held at their distance when the link was made.
struct RopeRigidPointLink {
    Handle<Rigidbody> b1, b2;
    float restLen = 0;
};

} // namespace rb
