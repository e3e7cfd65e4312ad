#pragma once

#include "engine/events/Subscription.h"
#include "engine/math/Vec2.h"
#include "fluid/kernel/FluidSpring.h"

#include <functional>
#include <vector>

namespace rb {

class Fluid;

// Particles held near a point: each link names a slot (i1 = i2) and its distance to the point when
// linked. At the end of every collision pass a particle beyond its rest length is pulled back; one
// inside it is left alone. The shared part of the anchor and the external link.
class FluidTether {
public:
    std::vector<FluidSpring> links;
    float springK = 20;

    Fluid* HeldFluid() const { return fluid; }
    // Over every enabled world: the last one with particles within radius of gatherAt is held, its
    // particles linked with rest lengths to restTo. False while no world has any in range.
    bool Gather(Vec2 gatherAt, float radius, Vec2 restTo);
    // Listens to the held world's passes while set; the pull goes towards what point() returns then.
    void Listen(bool on, std::function<Vec2()> point);
    // pos += 2 D d / l with D = (restLen - l) dt^2 / 2 springK, only when l > restLen.
    void Pull(Fluid& world, Vec2 point) const;

private:
    Fluid* fluid = nullptr;
    Subscription passEnd;
};

} // namespace rb
