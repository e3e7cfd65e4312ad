/*
 * Gather turns nearby particles into links, Listen subscribes Pull to the held fluid's pass end,
 * and Pull draws strays back. Gather has to come first, since Listen only unsubscribes while no
 * fluid is held.
 */
#include "fluid/FluidTether.h"

#include "fluid/Fluid.h"

#include <cfloat>
#include <cmath>

namespace rb {

bool FluidTether::Gather(Vec2 gatherAt, float radius, Vec2 restTo) {
    for (Fluid* world : Fluid::AllEnabled)
        world->ForEachParticleInCircle(gatherAt, radius, [&](uint16_t slot) {
            if (fluid != world) {
                fluid = world;
                // Slots index one world's particles, so links into another world are dropped.
                links.clear();
            }
            fgVector2 p = world->particles()[slot].pos;
            links.push_back({Vec2::Distance({p.x, p.y}, restTo), slot, slot});
        });
    return fluid != nullptr;
}

void FluidTether::Listen(bool on, std::function<Vec2()> point) {
    passEnd.Reset();
    if (!on || !fluid) return;
    passEnd =
        fluid->EndCollisions.Subscribe([this, point = std::move(point)](Fluid& f) { Pull(f, point()); });
}

void FluidTether::Pull(Fluid& world, Vec2 point) const {
    float dt = world.fluidStep;
    for (const FluidSpring& link : links) {
        FluidParticle& p = world.particles()[link.i1];
        if (p.noSpring) continue;
        Vec2 d{p.pos.x - point.x, p.pos.y - point.y};
        // The epsilon keeps the divisions below defined for a particle exactly on the point.
        float l = d.Length() + FLT_EPSILON;
        if (l <= link.restLen) continue;
        // D is negative here, which points the move inwards: restLen 1, l 3, dt 0.1 and springK 20
        // give D = -0.2, a move of 0.4.
        float D = (link.restLen - l) * (dt * dt * 0.5f) * springK;
        p.pos = {p.pos.x + 2 * D * d.x / l, p.pos.y + 2 * D * d.y / l};
    }
}

} // namespace rb
