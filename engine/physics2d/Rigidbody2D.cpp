/*
 * Keeps a body's settings in the component and mirrors them to a Box2D body while state exists.
 * Setters store the value first, so it is kept without a body, and then forward it in Box2D's
 * metres and radians. Velocity, position and rotation are read from the live body when there is
 * one, otherwise from the stored values or the transform. Teleports write the transform first and
 * then copy it to the body, while MovePosition and MoveRotation only leave a target in state.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/detail/Physics2DState.h"
#include "engine/scene/Object.h"

#include <box2d/box2d.h>

namespace rb {

namespace {

constexpr float kUnits = Physics2D::kUnitsPerMeter;
constexpr float kDegrees = 57.29577951308232f;

// Suits positions, velocities, forces and impulses alike, as each contains length once. Torque
// does not and is scaled separately.
b2Vec2 ToB2(Vec2 v) { return {v.x / kUnits, v.y / kUnits}; }
Vec2 FromB2(b2Vec2 v) { return {v.x * kUnits, v.y * kUnits}; }

} // namespace

// Defined here and not in the header because the unique_ptr needs the complete BodyState to
// destroy it.
Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnEnable() { Physics2D::Instance().AddBody(*this); }

void Rigidbody2D::OnDisable() {
    if (state) Physics2D::Instance().RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType = type;
    if (!state) return;
    state->body->SetType(type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                         : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                              : b2_staticBody);
    SetMass(mass); // a type change resets Box2D's mass
}

// Sets the total mass while keeping the mass distribution that the fixtures give. Bodies that are
// not dynamic only store the value; SetBodyType calls this again when the type changes.
void Rigidbody2D::SetMass(float value) {
    mass = value;
    if (!state || state->body->GetType() != b2_dynamicBody) return;
    b2Body* b = state->body;
    // Starts again from the fixtures' densities, dropping an earlier override.
    b->ResetMassData();
    b2MassData data;
    b->GetMassData(&data);
    // Zero, negative and NaN masses reach the body as 0.0001, though Mass() still returns the
    // value given.
    const float target = mass > 1e-4f ? mass : 1e-4f;
    if (data.mass > 0) {
        // Box2D states inertia about the body's origin. The part due to the centre's distance is
        // taken off, the rest is scaled by the mass ratio, and the part is added back for the new
        // mass. With mass 2, inertia 5 and the centre 1 m away, a target of 4 gives 3 * 2 + 4 * 1
        // = 10.
        const float centred = data.I - data.mass * b2Dot(data.center, data.center);
        data.I = centred * (target / data.mass) + target * b2Dot(data.center, data.center);
    }
    data.mass = target;
    b->SetMassData(&data);
}

void Rigidbody2D::SetGravityScale(float value) {
    gravityScale = value;
    if (state) state->body->SetGravityScale(value);
}

void Rigidbody2D::SetDrag(float value) {
    drag = value;
    if (state) state->body->SetLinearDamping(value);
}

void Rigidbody2D::SetAngularDrag(float value) {
    angularDrag = value;
    if (state) state->body->SetAngularDamping(value);
}

void Rigidbody2D::SetConstraints(int flags) {
    constraints = flags;
    if (!state) return;
    // Box2D can lock rotation but not a single position axis, so for those the current position is
    // recorded in metres.
    state->body->SetFixedRotation((flags & RigidbodyConstraints2D::FreezeRotation) != 0);
    state->frozenPosition = {state->body->GetPosition().x, state->body->GetPosition().y};
}

void Rigidbody2D::SetSimulated(bool value) {
    simulated = value;
    if (state) state->body->SetEnabled(value);
}

bool Rigidbody2D::IsSleeping() const { return state && !state->body->IsAwake(); }

void Rigidbody2D::Sleep() {
    if (state) state->body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (state) state->body->SetAwake(true);
}

void Rigidbody2D::SetSleepingAllowed(bool value) {
    sleepingAllowed = value;
    if (state) state->body->SetSleepingAllowed(value);
}

// The stored velocity is not updated as the body moves, so it counts only while there is no body.
Vec2 Rigidbody2D::Velocity() const { return state ? FromB2(state->body->GetLinearVelocity()) : velocity; }

void Rigidbody2D::SetVelocity(Vec2 value) {
    velocity = value;
    if (state) state->body->SetLinearVelocity(ToB2(value));
}

float Rigidbody2D::AngularVelocity() const {
    return state ? state->body->GetAngularVelocity() * kDegrees : angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity = degreesPerSecond;
    if (state) state->body->SetAngularVelocity(degreesPerSecond / kDegrees);
}

Vec2 Rigidbody2D::Position() const {
    if (!state) return detail::PlanarPosition(GetTransform());
    return FromB2(state->body->GetPosition());
}

float Rigidbody2D::Rotation() const {
    if (!state) return detail::PlanarAngle(GetTransform());
    return state->body->GetAngle() * kDegrees;
}

// The transform must be written first, since TeleportToTransform reads the pose from it. The z
// position is kept.
void Rigidbody2D::SetPosition(Vec2 position) {
    Transform& t = GetTransform();
    t.SetPosition({position.x, position.y, t.Position().z});
    TeleportToTransform();
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform& t = GetTransform();
    Vec3 euler = t.EulerAngles();
    t.SetEulerAngles({euler.x, euler.y, degrees});
    TeleportToTransform();
}

void Rigidbody2D::TeleportToTransform() {
    if (!state) return;
    const Transform& t = GetTransform();
    state->body->SetTransform(ToB2(detail::PlanarPosition(t)), detail::PlanarAngle(t) / kDegrees);
    state->body->SetAwake(true);
    // Frozen axes must hold at the new place, not the one before the teleport.
    state->frozenPosition = {state->body->GetPosition().x, state->body->GetPosition().y};
    // Records the pose as already known, so this change is not taken for a script moving the
    // object.
    state->seen = {t.Position(), t.Rotation()};
}

// Without a body there is no step to move through, so this teleports at once. Otherwise a later
// call before the target is used replaces it.
void Rigidbody2D::MovePosition(Vec2 position) {
    if (!state) return SetPosition(position);
    state->hasMoveTarget = true;
    state->moveTarget = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!state) return SetRotation(degrees);
    state->hasRotationTarget = true;
    state->rotationTarget = degrees;
}

// Without a body the force is dropped, not saved for later. The true argument wakes a sleeping
// body, which would otherwise ignore the push.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!state) return;
    if (mode == ForceMode2D::Impulse) {
        state->body->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        state->body->ApplyForceToCenter(ToB2(force), true);
    }
}

// A push whose line misses the centre of mass also turns the body.
void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!state) return;
    if (mode == ForceMode2D::Impulse) {
        state->body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    } else {
        state->body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!state) return;
    // Torque scales with length squared.
    const float scaled = torque / (kUnits * kUnits);
    if (mode == ForceMode2D::Impulse) {
        state->body->ApplyAngularImpulse(scaled, true);
    } else {
        state->body->ApplyTorque(scaled, true);
    }
}

} // namespace rb
