#pragma once

#include "engine/physics2d/Joint2D.h"

namespace rb {

// A spring of rest length distance (world units) between the anchors; frequency in Hz (0 is
// rigid), dampingRatio 0..1.
class SpringJoint2D : public Joint2D {
public:
    float Distance() const { return distance; }
    void SetDistance(float value);
    float Frequency() const { return frequency; }
    void SetFrequency(float value);
    float DampingRatio() const { return dampingRatio; }
    void SetDampingRatio(float value);

private:
    friend class Physics2D;
    friend void RegisterPhysics2DComponents();
    float distance = 1;
    bool autoConfigureDistance = true;
    float frequency = 1;
    float dampingRatio = 0;
};

} // namespace rb
