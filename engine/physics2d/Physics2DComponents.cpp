/*
 * Registers the 2D body, collider and joint kinds with the ComponentRegistry singleton, tying
 * field names to pointers to members. Control runs through one function: two generic lambdas add a
 * kind and the fields it inherits from Collider2D or Joint2D, then hand back the builder so that
 * the call site can chain the kind's own fields. Rigidbody2D shares neither set and is registered
 * directly. The name tables ahead of the function give text for the enumerators of the body type
 * and capsule direction.
 */
#include "engine/physics2d/Physics2DComponents.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/FixedJoint2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/scene/ComponentRegistry.h"

#include <type_traits>

namespace rb {

// The specialization has to stand above any use of EnumNames for this type, because C++ does not
// allow specializing a template once it has been implicitly instantiated. A new enumerator needs
// its own row here to have a name.
template <> struct EnumNames<RigidbodyType2D> {
    static constexpr std::pair<const char*, RigidbodyType2D> values[] = {
        {"Dynamic", RigidbodyType2D::Dynamic},
        {"Kinematic", RigidbodyType2D::Kinematic},
        {"Static", RigidbodyType2D::Static}};
};

template <> struct EnumNames<CapsuleDirection2D> {
    static constexpr std::pair<const char*, CapsuleDirection2D> values[] = {
        {"Vertical", CapsuleDirection2D::Vertical}, {"Horizontal", CapsuleDirection2D::Horizontal}};
};

void RegisterPhysics2DComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // Lambdas share this function's access to the private fields.
    auto addCollider = [&registry](auto kind, const char* name) {
        using T = typename decltype(kind)::type;
        // T comes from the empty std::type_identity tag, so the caller picks a kind without
        // constructing a component.
        auto builder = registry.Add<T>(name);
        // A pointer to a member of Collider2D converts to one of the derived T, which lets one
        // list serve each collider kind.
        builder.Field("isTrigger", &Collider2D::isTrigger)
            .Field("offset", &Collider2D::offset)
            .Field("friction", &Collider2D::friction)
            .Field("bounciness", &Collider2D::bounciness);
        // Handing back the builder keeps the registration open, so BoxCollider2D ends up with the
        // four shared fields plus size.
        return builder;
    };
    auto addJoint = [&registry](auto kind, const char* name) {
        using T = typename decltype(kind)::type;
        auto builder = registry.Add<T>(name);
        builder.Field("connectedBody", &Joint2D::connectedBody)
            .Field("anchor", &Joint2D::anchor)
            .Field("connectedAnchor", &Joint2D::connectedAnchor)
            .Field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor)
            .Field("enableCollision", &Joint2D::enableCollision);
        return builder;
    };
    registry.Add<Rigidbody2D>("Rigidbody2D")
        .Field("bodyType", &Rigidbody2D::bodyType)
        .Field("mass", &Rigidbody2D::mass)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("drag", &Rigidbody2D::drag)
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Field("velocity", &Rigidbody2D::velocity)
        .Field("angularVelocity", &Rigidbody2D::angularVelocity)
        .Field("constraints", &Rigidbody2D::constraints)
        .Field("simulated", &Rigidbody2D::simulated)
        .Field("sleepingAllowed", &Rigidbody2D::sleepingAllowed);
    addCollider(std::type_identity<BoxCollider2D>{}, "BoxCollider2D").Field("size", &BoxCollider2D::size);
    addCollider(std::type_identity<CircleCollider2D>{}, "CircleCollider2D")
        .Field("radius", &CircleCollider2D::radius);
    addCollider(std::type_identity<CapsuleCollider2D>{}, "CapsuleCollider2D")
        .Field("size", &CapsuleCollider2D::size)
        .Field("direction", &CapsuleCollider2D::direction);
    addCollider(std::type_identity<PolygonCollider2D>{}, "PolygonCollider2D")
        .Field("paths", &PolygonCollider2D::paths);
    addCollider(std::type_identity<EdgeCollider2D>{}, "EdgeCollider2D")
        .Field("points", &EdgeCollider2D::points);
    // With the five fields from addJoint, this kind has eight in total.
    addJoint(std::type_identity<DistanceJoint2D>{}, "DistanceJoint2D")
        .Field("distance", &DistanceJoint2D::distance)
        .Field("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance)
        .Field("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly);
    addJoint(std::type_identity<SpringJoint2D>{}, "SpringJoint2D")
        .Field("distance", &SpringJoint2D::distance)
        .Field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance)
        .Field("frequency", &SpringJoint2D::frequency)
        .Field("dampingRatio", &SpringJoint2D::dampingRatio);
    addJoint(std::type_identity<FixedJoint2D>{}, "FixedJoint2D")
        .Field("frequency", &FixedJoint2D::frequency)
        .Field("dampingRatio", &FixedJoint2D::dampingRatio);
    // CreateJoint multiplies both angles and motorSpeed by its degree-to-radian factor, so the
    // values stored under these names are in degrees and degrees per second.
    addJoint(std::type_identity<HingeJoint2D>{}, "HingeJoint2D")
        .Field("useLimits", &HingeJoint2D::useLimits)
        .Field("lowerAngle", &HingeJoint2D::lowerAngle)
        .Field("upperAngle", &HingeJoint2D::upperAngle)
        .Field("useMotor", &HingeJoint2D::useMotor)
        .Field("motorSpeed", &HingeJoint2D::motorSpeed)
        .Field("maxMotorTorque", &HingeJoint2D::maxMotorTorque);
}

} // namespace rb
