#pragma once

#include "fluid/kernel/FluidPair.h"
#include "fluid/kernel/FluidParticle.h"
#include "fluid/kernel/FluidSimulationPars.h"
#include "fluid/kernel/FluidSpring.h"
#include "fluid/kernel/fgVector2.h"

#include <cstdint>

// The kernel's log hook: `size` bytes of 8-bit text at `request`.
using debugCallback = void (*)(const void* request, int size);

// The flat entries of the fluid kernel. The caller owns every array and keeps it fixed in memory for
// each call; the kernel reads and writes them in place and allocates nothing but in FluidInit and
// FluidInitGround. One neighbour grid serves the whole process, so the entries are for the main thread
// only, and each fluid's FluidUpdateNeighbours must be followed by its FluidStepBeforeCollisions
// before another fluid searches.
class FluidPlugin {
public:
    // Makes the neighbour grid ready for `maxParticlesCount` slots (at least one). The grid keeps the
    // largest size asked for, so every fluid made so far can still be stepped.
    static void FluidInit(int maxParticlesCount, const FluidSimulationPars* pars);

    // The neighbour search; returns the pairs written to allPairs (at most maxPairs) and sets each
    // particle's neighboursCount. Particles past the grid's size take no part and get no neighbours.
    static int FluidUpdateNeighbours(FluidParticle* particles, int particlesCount, FluidPair* allPairs,
                                     int maxPairs, const FluidSimulationPars* pars);

    // One half step up to the caller's collision pass: parking, velocities, viscosity, gravity and
    // force, prediction, springs, then double density relaxation over the latest search's lists.
    // Springs may name any slot; the rest covers at most as many particles as the grid holds.
    static void FluidStepBeforeCollisions(FluidParticle* particles, int particlesCount,
                                          const FluidSimulationPars* pars, const FluidSpring* springs,
                                          int springsCount, float dt);

    // The texture ground's pass; does nothing while no ground exists.
    static void FluidStepAfterCollisions(FluidParticle* particles, int particlesCount,
                                         const FluidSimulationPars* pars, float dt,
                                         float groundCollisionsRotation);

    // A whole frame inside the kernel, two half steps of dt / 2 after one search, without springs;
    // returns the pairs written.
    static int FluidFullStep2Iterations(FluidParticle* particles, int particlesCount, FluidPair* allPairs,
                                        int maxPairs, const FluidSimulationPars* pars, float dt,
                                        float groundCollisionsRotation);

    // Builds the texture ground from `w` by `h` RGBA pixels (bottom row first), replacing any earlier one.
    static void FluidInitGround(int w, int h, const uint8_t* pixels, float fluidR,
                                fgVector2 worldCollisionOffset, fgVector2 textureOffset,
                                float world2collisionScale, float padding, float threshold);
    static void FluidResetGround();

    // Stores the log hook; the kernel has nothing to say through it yet.
    static void RegisterDebugCallback(debugCallback cb);
};
