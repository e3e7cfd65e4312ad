// Joint creation: each kind becomes one Box2D joint between its own body and the connected
// body (or the world's ground body).

#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/FixedJoint2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/physics2d/detail/Physics2DWorld.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <box2d/box2d.h>

namespace rb {

namespace {

constexpr float kUnits = Physics2D::kUnitsPerMeter;
// Multiplying by this turns degrees into radians, so 90 becomes about 1.5708.
constexpr float kRadians = 1.0f / 57.29577951308232f;

b2Vec2 ToB2(Vec2 v) { return {v.x / kUnits, v.y / kUnits}; }

Vec2 WorldPoint(const Transform& t, Vec2 local) {
    Vec3 p = t.TransformPoint({local.x, local.y, 0});
    return {p.x, p.y};
}

// A null result covers a missing, disabled or inactive component as well as one without physics
// state, so callers need only one check.
b2Body* LiveBody(const Rigidbody2D* body) {
    return body && body->IsActiveAndEnabled() && body->PhysicsState() ? body->PhysicsState()->body : nullptr;
}

} // namespace

// Builds the Box2D joint afresh from the component's present fields, destroying the previous one
// first. The dirty flag is raised before the early returns, so any of them leaves the joint marked
// as not built.
void Physics2D::CreateJoint(Joint2D& joint) {
    detail::Physics2DWorld& w = *world;
    detail::JointState& state = *joint.state;
    if (state.joint) detail::DestroyJoint(w, joint);
    state.dirty = true;
    b2Body* bodyA = LiveBody(joint.GetObject().GetComponent<Rigidbody2D>());
    Rigidbody2D* connected = joint.connectedBody.Get();
    // A handle that was never set means an anchor to the ground body. One that was set but no
    // longer resolves means no joint at all, rather than a sudden tie to the world.
    if (!joint.connectedBody.IsNull() && !connected) return; // the connected body is gone
    b2Body* bodyB = connected ? LiveBody(connected) : w.ground;
    // Box2D requires two different bodies for a joint.
    if (!bodyA || !bodyB || bodyA == bodyB) return;

    const Vec2 worldA = WorldPoint(joint.GetTransform(), joint.anchor);
    // The result is written back to the component. With a connected body it is the own anchor in
    // that body's local space; without one it is a plain world point, which is how worldB reads it
    // below.
    if (joint.autoConfigureConnectedAnchor) {
        if (connected) {
            Vec3 local = connected->GetTransform().InverseTransformPoint({worldA.x, worldA.y, 0});
            joint.connectedAnchor = {local.x, local.y};
        } else {
            joint.connectedAnchor = worldA;
        }
    }
    const Vec2 worldB =
        connected ? WorldPoint(connected->GetTransform(), joint.connectedAnchor) : joint.connectedAnchor;
    // The anchors pass through world space because Transform's local space need not match the
    // body's: Box2D has no scale and works in metres.
    const b2Vec2 anchorA = bodyA->GetLocalPoint(ToB2(worldA));
    const b2Vec2 anchorB = bodyB->GetLocalPoint(ToB2(worldB));
    const float span = (worldB - worldA).Length();

    b2Joint* made = nullptr;
    auto common = [&](b2JointDef& def) {
        def.bodyA = bodyA;
        def.bodyB = bodyB;
        def.collideConnected = joint.enableCollision;
        def.userData.pointer = detail::PackSlot(joint.GetSlotId());
    };
    if (auto* spring = dynamic_cast<SpringJoint2D*>(&joint)) {
        if (spring->autoConfigureDistance) spring->distance = span;
        b2DistanceJointDef def;
        common(def);
        def.localAnchorA = anchorA;
        def.localAnchorB = anchorB;
        def.length = spring->distance / kUnits;
        // With a frequency the joint is soft: it may shrink to nothing and is pulled towards
        // length by a stiffness worked out from both bodies' masses. Without one, equal limits
        // make it a rigid rod.
        if (spring->frequency > 0) {
            def.minLength = 0;
            b2LinearStiffness(def.stiffness, def.damping, spring->frequency, spring->dampingRatio, bodyA,
                              bodyB);
        } else {
            def.minLength = def.maxLength = def.length;
        }
        made = w.world->CreateJoint(&def);
    } else if (auto* distance = dynamic_cast<DistanceJoint2D*>(&joint)) {
        if (distance->autoConfigureDistance) distance->distance = span;
        b2DistanceJointDef def;
        common(def);
        def.localAnchorA = anchorA;
        def.localAnchorB = anchorB;
        def.length = distance->distance / kUnits;
        def.maxLength = def.length;
        // A minimum of 0 turns the rod into a rope, which holds the bodies from drifting apart but
        // lets them come closer.
        def.minLength = distance->maxDistanceOnly ? 0 : def.length;
        made = w.world->CreateJoint(&def);
    } else if (auto* fixed = dynamic_cast<FixedJoint2D*>(&joint)) {
        b2WeldJointDef def;
        common(def);
        def.localAnchorA = anchorA;
        def.localAnchorB = anchorB;
        // The present relative angle becomes the rest pose, so creating the joint does not twist
        // the bodies. Angles of 0.2 and 0.5 radians give 0.3.
        def.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
        if (fixed->frequency > 0)
            b2AngularStiffness(def.stiffness, def.damping, fixed->frequency, fixed->dampingRatio, bodyA,
                               bodyB);
        made = w.world->CreateJoint(&def);
    } else if (auto* hinge = dynamic_cast<HingeJoint2D*>(&joint)) {
        b2RevoluteJointDef def;
        common(def);
        def.localAnchorA = anchorA;
        def.localAnchorB = anchorB;
        def.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
        def.enableLimit = hinge->useLimits;
        // Box2D expects the lower limit not to exceed the upper, so swapped fields are put in
        // order: 45 and -30 become -30 to 45 degrees.
        def.lowerAngle = std::min(hinge->lowerAngle, hinge->upperAngle) * kRadians;
        def.upperAngle = std::max(hinge->lowerAngle, hinge->upperAngle) * kRadians;
        def.enableMotor = hinge->useMotor;
        def.motorSpeed = hinge->motorSpeed * kRadians;
        // Torque contains length squared, so the unit factor is divided out twice.
        def.maxMotorTorque = hinge->maxMotorTorque / (kUnits * kUnits);
        made = w.world->CreateJoint(&def);
    }
    state.joint = made;
    // A joint of a kind not handled above stays dirty with no Box2D joint.
    state.dirty = made == nullptr;
}

namespace detail {

// Does nothing without physics state, and may be called again after the joint is gone.
void DestroyJoint(Physics2DWorld& world, Joint2D& joint) {
    JointState* state = joint.PhysicsState();
    if (!state) return;
    if (state->joint) world.world->DestroyJoint(state->joint);
    state->joint = nullptr;
    state->dirty = true;
}

} // namespace detail

} // namespace rb
