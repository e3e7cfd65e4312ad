/*
 * Binds the 3D physics components to the registry by string name, with member pointers for their
 * fields. Two templates add the members that colliders or joints have in common and hand back the
 * builder, so RegisterPhysics3DComponents can chain what is particular to each type.
 */
#include "engine/physics3d/RegisterPhysics3DComponents.h"

#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/CapsuleCollider.h"
#include "engine/physics3d/CharacterJoint.h"
#include "engine/physics3d/FixedJoint.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/scene/ComponentRegistry.h"

namespace rb {

namespace {

// Works for a T with accessible center and isTrigger members. The builder is returned still open:
// BoxCollider, for example, ends up with center, isTrigger and then size.
template <class T> ComponentTypeBuilder<T> AddCollider(const char* name) {
    return ComponentRegistry::Instance()
        .Add<T>(name)
        .Field("center", &T::center)
        .Field("isTrigger", &T::isTrigger);
}

template <class T> ComponentTypeBuilder<T> AddJoint(const char* name) {
    return ComponentRegistry::Instance()
        .Add<T>(name)
        .Field("connectedBody", &T::connectedBody)
        .Field("anchor", &T::anchor)
        .Field("autoConfigureConnectedAnchor", &T::autoConfigureConnectedAnchor)
        .Field("connectedAnchor", &T::connectedAnchor)
        .Field("enableCollision", &T::enableCollision);
}

} // namespace

// Rigidbody names this function as a friend, which is what lets it take pointers to the private
// velocity and angularVelocity. They refer to the stored members, bypassing SetVelocity and
// SetAngularVelocity. Moving these lines into a helper would lose that access.
void RegisterPhysics3DComponents() {
    ComponentRegistry::Instance()
        .Add<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("velocity", &Rigidbody::velocity)
        .Field("angularVelocity", &Rigidbody::angularVelocity);
    AddCollider<BoxCollider>("BoxCollider").Field("size", &BoxCollider::size);
    AddCollider<SphereCollider>("SphereCollider").Field("radius", &SphereCollider::radius);
    AddCollider<CapsuleCollider>("CapsuleCollider")
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
    AddJoint<CharacterJoint>("CharacterJoint")
        .Field("axis", &CharacterJoint::axis)
        .Field("swingAxis", &CharacterJoint::swingAxis)
        .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
        .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
        .Field("swing1Limit", &CharacterJoint::swing1Limit)
        .Field("swing2Limit", &CharacterJoint::swing2Limit);
    // Has no fields beyond the joint ones, so the returned builder is dropped.
    AddJoint<FixedJoint>("FixedJoint");
}

} // namespace rb
