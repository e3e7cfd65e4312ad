#pragma once

#include "engine/math/Vec2.h"
#include "engine/physics2d/ForceMode2D.h"
#include "engine/physics2d/RigidbodyConstraints2D.h"
#include "engine/physics2d/RigidbodyType2D.h"
#include "engine/scene/Component.h"

#include <memory>

namespace rb {

namespace detail {
struct BodyState;
}

// A body of the 2D world. Colliders on its object and on children without a body of their own
// move with it. Units: world units, seconds, degrees, kilograms.
class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return bodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void SetKinematic(bool kinematic) {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    float Mass() const { return mass; }
    void SetMass(float value);
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float value);
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    // RigidbodyConstraints2D flags.
    int Constraints() const { return constraints; }
    void SetConstraints(int flags);

    // Off: the body and its colliders leave the world (no contacts, no queries) and stay put.
    bool IsSimulated() const { return simulated; }
    void SetSimulated(bool value);
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();
    bool IsSleepingAllowed() const { return sleepingAllowed; }
    void SetSleepingAllowed(bool value);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 value);
    // Degrees / s, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // World position and z angle of the body.
    Vec2 Position() const;
    float Rotation() const;
    // Teleports the body and its transform at once.
    void SetPosition(Vec2 position);
    void SetRotation(float degrees);
    // Moves the body there over the next step, with the velocity that takes (kinematic bodies
    // push dynamic ones on the way).
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    // Mass x units^2 / s^2 (or / s for an impulse), counter-clockwise.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void OnEnable() override;
    void OnDisable() override;

    // The physics world's record, none while not in the world. For engine/physics2d only.
    detail::BodyState* PhysicsState() const { return state.get(); }

private:
    friend class Physics2D;
    void TeleportToTransform();

    friend void RegisterPhysics2DComponents();

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;
    float gravityScale = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    Vec2 velocity; // the starting value; the body holds the live one
    float angularVelocity = 0;
    int constraints = RigidbodyConstraints2D::None;
    bool simulated = true;
    bool sleepingAllowed = true;
    std::unique_ptr<detail::BodyState> state;
};

} // namespace rb
