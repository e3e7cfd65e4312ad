#include "fluid/Water2D.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "fluid/Fluid.h"

#include <algorithm>

namespace rb {

Collider2D* Water2D::GetCollider2D() { return _collider.Get(); }

void Water2D::Start() {
    _collider = GetComponent<BoxCollider2D>();
    Fluid::SubscribeToCollisions(*this);
}

// Disabled worlds are not told; they drop the registration once they see it gone.
void Water2D::OnDestroy() { Fluid::UnsubscribeFromCollisions(*this); }

void Water2D::OnCollision(Fluid& fluid, int particle) {
    const BoxCollider2D* box = _collider.Get();
    float r = fluid.simulationPars.r;
    if (!box || !(r > 0)) return; // a zero radius has no volume to lift, and would divide by zero
    const Transform& t = GetTransform();
    float top = t.Position().y + (box->Offset().y + box->Size().y / 2) * t.LocalScale().y;
    FluidParticle& p = fluid.particles()[particle];
    float s = (top - (p.pos.y - r)) / (2 * r);
    if (s < 0) return;
    float lift = 3.14159265358979f * r * r * std::min(s, 1.f) * fluidDensity * waterDensity;
    fgVector2 g = fluid.simulationPars.gravity;
    p.force = {p.force.x - g.x * lift, p.force.y - g.y * lift};
    p.prevPos = {p.prevPos.x + (p.pos.x - p.prevPos.x) * waterFriction,
                 p.prevPos.y + (p.pos.y - p.prevPos.y) * waterFriction};
}

} // namespace rb
