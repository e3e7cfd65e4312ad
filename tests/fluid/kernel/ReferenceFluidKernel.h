#pragma once

#include "fluid/kernel/FluidPair.h"
#include "fluid/kernel/FluidParticle.h"
#include "fluid/kernel/FluidSimulationPars.h"
#include "fluid/kernel/FluidSpring.h"

#include <cstdint>
#include <vector>

// The kernel's algorithm written out record by record, as plainly as it reads, to hold the fast
// kernel to the bit. Equal keys sort by slot, as in the kernel.
class ReferenceFluidKernel {
public:
    int UpdateNeighbours(FluidParticle* particles, int count, FluidPair* pairs, int maxPairs,
                         const FluidSimulationPars& pars);
    void StepBeforeCollisions(FluidParticle* particles, int count, const FluidSimulationPars& pars,
                              const FluidSpring* springs, int springsCount, float dt);
    int FullStep2Iterations(FluidParticle* particles, int count, FluidPair* pairs, int maxPairs,
                            const FluidSimulationPars& pars, float dt);

private:
    static void Park(FluidParticle* particles, int count);
    void Viscosity(FluidParticle* particles, const FluidSimulationPars& pars, float dt) const;
    static void GravityAndPredict(FluidParticle* particles, int count, const FluidSimulationPars& pars,
                                  float dt);
    void Relax(FluidParticle* particles, int count, const FluidSimulationPars& pars, float dt);

    std::vector<std::vector<uint16_t>> lists;
    const FluidPair* pairs = nullptr;
    int pairsCount = 0;
};
