#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace rb {

class Rope2D;

// An object riding on a 2D rope (a letter of a word hanging on it): it follows the midpoint of one
// link and turns with it.
class RopePointJoint : public Component {
public:
    // The z of the next riding object without a z of its own; each one started takes 2 off.
    static int zIndex;

    int ropePointIndex = -1; // the link it rides; -1: the closest at start
    int pointZIndex = -1;    // a z of its own; -1 takes the shared counter
    bool keepRelativePos = false;

    // Takes the link unless one is set already, and the offset from its midpoint.
    void SetRopePointIndex(const Rope2D& rope, int index);
    void UpdateWithRope(const Rope2D& rope);

    void Start() override;
    void OnDestroy() override;

private:
    Vec3 _initialRotation;
    Vec3 _relativeOffset; // start position minus link midpoint, z always 0
    bool stacked = false; // took a place in the shared z order
};

} // namespace rb
