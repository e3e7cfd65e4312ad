#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace rb {

// Keeps an object bobbing gently around a rest position (world space). Enabling it takes the
// object's current position as the rest position, so it wobbles about wherever it stands; code
// that moves a wobbling object (a drag, a pull) writes the rest position instead of the
// transform. Disabled, it leaves the object where it is.
class IdleWobble : public Component {
public:
    Vec3 positionAmplitude{3, 3, 0}; // world units on each axis
    // Wobbles per second; may change while it runs (the motion speeds up without a jump).
    float positionFrequency = 0.5f;
    float rotationAmplitude = 0; // degrees about z; 0 leaves the rotation alone
    float rotationFrequency = 0.5f;

    const Vec3& RestPosition() const { return restPosition; }
    void SetRestPosition(const Vec3& position) { restPosition = position; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    Vec3 restPosition;
    float restAngle = 0;
    // Turns of each motion so far, advanced by frequency times frame time.
    float positionTurns = 0;
    float rotationTurns = 0;
    // Per-object tempo, so neighbours enabled together do not move in step.
    float tempo = 1;
};

} // namespace rb
