/*
 * Keeps the settings of the 2D joints and leaves the Box2D joint to Physics2D. OnEnable registers
 * the joint, which gives it a state record, and OnDisable takes that record away. In between,
 * setters store a value and mark the record dirty, and the next SyncTransforms hands dirty joints
 * to CreateJoint; Simulate runs that sync before it steps. Without a record a setter just stores
 * its value.
 */
#include "engine/physics2d/Joint2D.h"

#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/FixedJoint2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/physics2d/detail/Physics2DState.h"

#include <box2d/box2d.h>

namespace rb {

Joint2D::Joint2D() = default;
Joint2D::~Joint2D() = default;

void Joint2D::OnEnable() { Physics2D::Instance().AddJoint(*this); }

void Joint2D::OnDisable() {
    // RemoveJoint reads the index from the record, so a joint without one must not get there.
    if (state) Physics2D::Instance().RemoveJoint(*this);
}

void Joint2D::MarkChanged() {
    // Physics2D's own changed flag stays as it is, so a query that finds the world in sync does
    // not rebuild the joint; the next step does.
    if (state) state->dirty = true;
}

bool Joint2D::IsActive() const { return state && state->joint; }

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody = body;
    MarkChanged();
}

void Joint2D::SetAnchor(Vec2 value) {
    anchor = value;
    MarkChanged();
}

void Joint2D::SetConnectedAnchor(Vec2 value) {
    connectedAnchor = value;
    // Left on, automatic placement would replace this value when the joint is made again.
    autoConfigureConnectedAnchor = false;
    MarkChanged();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool value) {
    autoConfigureConnectedAnchor = value;
    MarkChanged();
}

void Joint2D::SetEnableCollision(bool value) {
    enableCollision = value;
    MarkChanged();
}

void DistanceJoint2D::SetDistance(float value) {
    distance = value;
    autoConfigureDistance = false;
    MarkChanged();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool value) {
    maxDistanceOnly = value;
    MarkChanged();
}

void SpringJoint2D::SetDistance(float value) {
    distance = value;
    autoConfigureDistance = false;
    MarkChanged();
}

void SpringJoint2D::SetFrequency(float value) {
    frequency = value;
    MarkChanged();
}

void SpringJoint2D::SetDampingRatio(float value) {
    dampingRatio = value;
    MarkChanged();
}

void FixedJoint2D::SetFrequency(float value) {
    frequency = value;
    MarkChanged();
}

void FixedJoint2D::SetDampingRatio(float value) {
    dampingRatio = value;
    MarkChanged();
}

void HingeJoint2D::SetLimits(bool use, float lowerDegrees, float upperDegrees) {
    useLimits = use;
    lowerAngle = lowerDegrees;
    upperAngle = upperDegrees;
    MarkChanged();
}

void HingeJoint2D::SetMotor(bool use, float speedDegrees, float maxTorque) {
    useMotor = use;
    motorSpeed = speedDegrees;
    maxMotorTorque = maxTorque;
    MarkChanged();
}

float HingeJoint2D::JointAngle() const {
    const detail::JointState* s = PhysicsState();
    // Reads as 0 until the Box2D joint exists. Box2D answers in radians: 1.5708 becomes 90.
    if (!s || !s->joint) return 0;
    return static_cast<const b2RevoluteJoint*>(s->joint)->GetJointAngle() * 57.29577951308232f;
}

} // namespace rb
