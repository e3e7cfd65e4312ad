#pragma once

#include "fluid/kernel/FluidPair.h"
#include "fluid/kernel/FluidParticle.h"
#include "fluid/kernel/FluidSimulationPars.h"
#include "fluid/kernel/FluidSpring.h"

#include <cstdint>
#include <memory>

class FluidNeighbourGrid;
class FluidPairWaves;

// The stages of a step, run over a structure-of-arrays copy of the caller's particles: Load copies the
// records in, the stages work on the copy, Store writes the results back. Every stage keeps the order
// of updates of the record-by-record algorithm, so the results are the same to the bit.
class FluidSolver {
public:
    // Grows the lanes to hold at least `slots` particles; never shrinks.
    void Reserve(int slots);
    int Capacity() const { return capacity; }

    // Frozen particles go to a spot of their own far from everything, at rest.
    static void ParkFrozen(FluidParticle* particles, int count);

    // Copies the first `count` records (at most Capacity()) into the lanes.
    void Load(FluidParticle* particles, int count);
    // Copies the lanes back into the records Load read.
    void Store() const;
    // Brings only the positions back from the records, after something else moved them.
    void ReloadPositions();

    void VelocitiesFromPositions(float dt);
    static bool HasViscosity(const FluidSimulationPars& pars);
    // Viscosity over the pairs in the order of their waves.
    void ApplyViscosity(const FluidPair* pairs, const FluidPairWaves& waves, const FluidSimulationPars& pars,
                        float dt);
    // Gravity and force, the speed limit, then the prediction of the new positions.
    void ApplyGravityAndPredict(const FluidSimulationPars& pars, float dt);
    // Springs may name slots past the loaded ones; those are moved in the records directly.
    void ApplySprings(const FluidSpring* springs, int springsCount, const FluidSimulationPars& pars,
                      float dt);
    // Double density relaxation over the neighbour lists the latest search left, pruning them.
    void RelaxDensity(FluidNeighbourGrid& grid, const FluidSimulationPars& pars, float dt);

private:
    bool IsSpringBlocked(int slot) const;

    int capacity = 0;
    FluidParticle* particles = nullptr;
    int count = 0;

    // Vectors as x, y side by side: a neighbour's position or velocity is one load.
    std::unique_ptr<float[]> pos, prev, vel, force;
    std::unique_ptr<float[]> gravityK;
    std::unique_ptr<fgCachedValues[]> cache;
    std::unique_ptr<uint16_t[]> index;
    std::unique_ptr<uint8_t[]> springBlocked;
};
