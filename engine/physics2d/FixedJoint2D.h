#pragma once

#include "engine/physics2d/Joint2D.h"

namespace rb {

// Holds the two bodies in the relative pose they had when the joint was made; frequency in Hz
// softens it (0 is rigid).
class FixedJoint2D : public Joint2D {
public:
    float Frequency() const { return frequency; }
    void SetFrequency(float value);
    float DampingRatio() const { return dampingRatio; }
    void SetDampingRatio(float value);

private:
    friend class Physics2D;
    friend void RegisterPhysics2DComponents();
    float frequency = 0;
    float dampingRatio = 0;
};

} // namespace rb
