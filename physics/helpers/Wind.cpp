#include "physics/helpers/Wind.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "fluid/Fluid.h"

#include <cmath>

namespace rb {

void Wind::Start() {
    _collider2D = GetComponent<Collider2D>();
    Fluid::SubscribeToCollisions(*this);
}

void Wind::Update() {
    float radians = GetTransform().EulerAngles().z * 3.14159265358979f / 180.f;
    _windDir = {std::cos(radians), std::sin(radians)};
}

void Wind::OnCollision(Fluid& fluid, int particle) { fluid.AddParticleForce(particle, _windDir * windPower); }

// Disabled worlds are not told; they drop the registration once they see it gone.
void Wind::OnDestroy() { Fluid::UnsubscribeFromCollisions(*this); }

} // namespace rb
