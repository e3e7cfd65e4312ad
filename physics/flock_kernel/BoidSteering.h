#pragma once

#include "physics/flock_kernel/BoidAvoid.h"
#include "physics/flock_kernel/BoidNeighbourGrid.h"
#include "physics/flock_kernel/BoidParticle.h"
#include "physics/flock_kernel/BoidSimulationPars.h"

namespace rb {

// Moves each boid in array order by its five weighted steering terms, in place: a boid sees the
// new positions of the boids moved before it in this step. Draws two rand() values per boid.
void SteerBoids(const BoidNeighbourGrid& grid, BoidParticle* boids, int count,
                const BoidSimulationPars& parameters, const BoidAvoid* avoids, int avoidsCount);

} // namespace rb
