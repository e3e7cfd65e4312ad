#pragma once

namespace rb {

// Registers Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, CharacterJoint and FixedJoint
// with their scene fields. Safe to call more than once.
void RegisterPhysics3DComponents();

} // namespace rb
