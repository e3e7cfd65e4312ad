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
    float positionFrequency = 0.5f;  // wobbles per second
    float rotationAmplitude = 0;     // degrees about z; 0 leaves the rotation alone
    float rotationFrequency = 0.5f;

    const Vec3& RestPosition() const { return restPosition; }
    void SetRestPosition(const Vec3& position) { restPosition = position; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    Vec3 restPosition;
    float restAngle = 0;
    float elapsed = 0;
    // Per-object tempo, so neighbours enabled together do not move in step.
    float tempo = 1;
};

} // namespace rb
