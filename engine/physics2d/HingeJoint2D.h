#pragma once

#include "engine/physics2d/Joint2D.h"

namespace rb {

// Lets the bodies turn about the anchor. Limits in degrees relative to the starting angle;
// motor speed in degrees / s with a torque cap.
class HingeJoint2D : public Joint2D {
public:
    bool UseLimits() const { return useLimits; }
    void SetLimits(bool use, float lowerDegrees, float upperDegrees);
    float LowerAngle() const { return lowerAngle; }
    float UpperAngle() const { return upperAngle; }
    bool UseMotor() const { return useMotor; }
    void SetMotor(bool use, float speedDegrees, float maxTorque);
    // Current angle of the connected body relative to this one, degrees.
    float JointAngle() const;

private:
    friend class Physics2D;
    friend void RegisterPhysics2DComponents();
    bool useLimits = false;
    float lowerAngle = 0;
    float upperAngle = 359;
    bool useMotor = false;
    float motorSpeed = 0;
    float maxMotorTorque = 10000;
};

} // namespace rb
