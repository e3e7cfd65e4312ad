#pragma once

#include "physics/flock_kernel/BoidAvoid.h"
#include "physics/flock_kernel/BoidParticle.h"
#include "physics/flock_kernel/BoidSimulationPars.h"

#include <cstdint>

// The flock kernel: one neighbour grid for the whole process, stepped on the caller's thread.
// Noise comes from the C library's rand(), so a test seeds it with srand().
extern "C" {

// Replaces the process-wide grid with one sized for `capacity` boids (at least 1, at most 65,536:
// boid positions in the grid are 16-bit).
void BoidsInit(int32_t capacity, const BoidSimulationPars* parameters);

// One fixed-size step of `boidsCount` boids, in place. A count above the grid's capacity is
// clamped to it; `timeStep` is not used.
void BoidsUpdate(BoidParticle* boids, int32_t boidsCount, const BoidSimulationPars* parameters,
                 const BoidAvoid* avoids, int32_t avoidsCount, float timeStep);
}
