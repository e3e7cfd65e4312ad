#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace rb {

// A body the 3D world moves. Its shape is every solid collider on its object and below (down to the
// next Rigidbody). The world writes the pose back to the transform after each step; a script that sets
// the transform moves the body there at the next sync. A kinematic body follows its transform and
// pushes dynamic bodies without being pushed. Settings take effect at the next sync.
class Rigidbody : public Component {
public:
    float mass = 1; // kilograms; at least kMinMass
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0; // per second: each step the velocity is divided by 1 + drag·Δt
    float angularDrag = 0.05f;

    static constexpr float kMinMass = 1e-4f;

    Vec3 Velocity() const;
    void SetVelocity(const Vec3& value);
    // Radians per second about each world axis.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& value);

    // A force in newtons applied through the centre during the next step.
    void AddForce(const Vec3& force);
    // A force at a world point: it also turns the body.
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint);
    // Changes the velocity at once by impulse / mass. Kinematic bodies ignore it.
    void AddImpulse(const Vec3& impulse);
    // Moves the body (and its transform) there at the next step, waking it; a kinematic body pushes what
    // it meets on the way. While the body is switched off the transform moves at once.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics3D;
    friend void RegisterPhysics3DComponents();

    // Kept while the body is out of the world, and given to it when it joins.
    Vec3 velocity;
    Vec3 angularVelocity;
    int bodyId = -1;
};

} // namespace rb
