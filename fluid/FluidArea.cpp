/*
 * Samples random points of the collider's bounds, keeps those inside the collider, and adds a
 * resting particle at each.
 */
#include "fluid/FluidArea.h"

#include "engine/log/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/random/Random.h"
#include "engine/scene/Object.h"
#include "fluid/Fluid.h"

#include <cmath>

namespace rb {

void FluidArea::Start() {
    _collider = GetComponent<Collider2D>();
    if (!fluid.Get() && !Fluid::AllEnabled.empty()) fluid = Fluid::AllEnabled.front();
    Fluid* world = fluid.Get();
    Collider2D* collider = _collider.Get();
    if (world && collider) {
        // Rounded to nearest, halves to even: 150 with a capacity of 5 gives 2.5, so 2 particles.
        int n = int(std::nearbyint(float(emitAsStart) / 300.f * float(world->simulationPars.capacity)));
        Bounds bounds = collider->GetBounds();
        for (int i = 0; i < n; ++i) {
            int draws = 0;
            Vec2 p;
            do {
                p = {Random::Range(bounds.Min().x, bounds.Max().x),
                     Random::Range(bounds.Min().y, bounds.Max().y)};
            } while (!collider->OverlapPoint(p) && ++draws < kMaxDrawsPerParticle);
            // A hit on the last permitted draw leaves draws at 999, so 1000 means that every draw
            // missed.
            if (draws == kMaxDrawsPerParticle) {
                Log::Warning("{}: no point inside the collider found; the area stops filling",
                             GetObject().Name());
                break;
            }
            world->AddParticle(p, {0, 0}, 0, true);
        }
    }
    // Runs even when no world or collider was found.
    GetObject().SetActive(false);
}

} // namespace rb
