#pragma once

#include "engine/physics2d/Joint2D.h"

namespace rb {

// Keeps the anchors at distance (world units), or at most that far with maxDistanceOnly.
class DistanceJoint2D : public Joint2D {
public:
    float Distance() const { return distance; }
    void SetDistance(float value);
    bool AutoConfigureDistance() const { return autoConfigureDistance; }
    bool MaxDistanceOnly() const { return maxDistanceOnly; }
    void SetMaxDistanceOnly(bool value);

private:
    friend class Physics2D;
    friend void RegisterPhysics2DComponents();
    float distance = 1;
    bool autoConfigureDistance = true; // distance taken from the anchors when the joint is made
    bool maxDistanceOnly = false;
};

} // namespace rb
