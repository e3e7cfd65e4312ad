/*
 * Drives a fluid step by passing the caller's particle array through state that outlives each
 * call. A search fills the shared grid and pair list, the solver loads the particles into its own
 * storage, runs its passes against that search and stores the results back, and the ground then
 * pushes particles in the caller's array. A frame runs either as separate search, step and ground
 * calls or as one full step, which does its ground passes inside the solver's loop. The storage
 * must be sized first, because a grid of zero capacity finds no pairs.
 */
#include "fluid/kernel/FluidPlugin.h"

#include "fluid/kernel/FluidGround.h"
#include "fluid/kernel/FluidNeighbourGrid.h"
#include "fluid/kernel/FluidPairWaves.h"
#include "fluid/kernel/FluidSolver.h"

#include <algorithm>
#include <memory>

namespace {

// The kernel's process-wide state: one grid for every fluid, the ground and the log hook.
struct FluidKernel {
    FluidNeighbourGrid grid;
    FluidPairWaves waves;
    FluidSolver solver;
    std::unique_ptr<FluidGround> ground;
    debugCallback callback = nullptr;
};

// Built on the first call and kept until the process ends, so results of a search survive into the
// later step call.
FluidKernel& Kernel() {
    static FluidKernel kernel;
    return kernel;
}

// The particles the step covers: no more than the grid and the lanes were made for.
int SteppedCount(int particlesCount) { return std::clamp(particlesCount, 0, Kernel().solver.Capacity()); }

// Orders the pairs of the latest search for the viscosity pass, if the fluid has any viscosity.
void OrderPairs(FluidKernel& kernel, const FluidSimulationPars& pars) {
    if (FluidSolver::HasViscosity(pars)) kernel.waves.Build(kernel.grid.Pairs(), kernel.grid.PairsCount());
}

} // namespace

void FluidPlugin::FluidInit(int maxParticlesCount, const FluidSimulationPars* pars) {
    (void)pars; // the search takes h from each call's own parameters
    FluidKernel& kernel = Kernel();
    // Growing the grid clears its latest search, so a fluid already searched needs a new search
    // before it is stepped.
    kernel.grid.Reserve(maxParticlesCount);
    kernel.solver.Reserve(kernel.grid.Capacity());
    // Sized from what the grid really holds, which may exceed this request. With 1000 slots a list
    // takes 201 items, giving room for 1000 * 201 / 2 = 100500 pairs, so the waves can order
    // whatever a search records.
    kernel.waves.Reserve(kernel.grid.Capacity(), kernel.grid.MostPairs());
}

int FluidPlugin::FluidUpdateNeighbours(FluidParticle* particles, int particlesCount, FluidPair* allPairs,
                                       int maxPairs, const FluidSimulationPars* pars) {
    FluidNeighbourGrid& grid = Kernel().grid;
    // The grid keeps the allPairs pointer, not a copy, so the array must stay valid and unchanged
    // until the step has used it.
    const int pairsCount = grid.Search(particles, particlesCount, allPairs, maxPairs, *pars);
    // Runs over the caller's full count, so particles beyond the searched range get zero instead
    // of keeping a stale number.
    for (int s = 0; s < particlesCount; ++s)
        particles[s].neighboursCount = s < grid.Count() ? grid.ListCount(s) : 0;
    return pairsCount;
}

void FluidPlugin::FluidStepBeforeCollisions(FluidParticle* particles, int particlesCount,
                                            const FluidSimulationPars* pars, const FluidSpring* springs,
                                            int springsCount, float dt) {
    FluidKernel& kernel = Kernel();
    const int count = SteppedCount(particlesCount);
    FluidSolver::ParkFrozen(particles, count);
    FluidSolver& solver = kernel.solver;
    solver.Load(particles, count);
    solver.VelocitiesFromPositions(dt);
    OrderPairs(kernel, *pars);
    solver.ApplyViscosity(kernel.grid.Pairs(), kernel.waves, *pars, dt);
    solver.ApplyGravityAndPredict(*pars, dt);
    solver.ApplySprings(springs, springsCount, *pars, dt);
    solver.RelaxDensity(kernel.grid, *pars, dt);
    solver.Store();
}

void FluidPlugin::FluidStepAfterCollisions(FluidParticle* particles, int particlesCount,
                                           const FluidSimulationPars* pars, float dt,
                                           float groundCollisionsRotation) {
    (void)dt;
    if (const FluidGround* ground = Kernel().ground.get())
        ground->Collide(particles, std::max(particlesCount, 0), *pars, groundCollisionsRotation);
}

int FluidPlugin::FluidFullStep2Iterations(FluidParticle* particles, int particlesCount, FluidPair* allPairs,
                                          int maxPairs, const FluidSimulationPars* pars, float dt,
                                          float groundCollisionsRotation) {
    FluidKernel& kernel = Kernel();
    const int count = SteppedCount(particlesCount);
    FluidSolver::ParkFrozen(particles, count);
    // Parking comes first here so that the search already sees frozen particles at their parked
    // positions.
    const int pairsCount = FluidUpdateNeighbours(particles, particlesCount, allPairs, maxPairs, pars);
    const float halfDt = dt * 0.5f;
    FluidSolver& solver = kernel.solver;
    solver.Load(particles, count);
    // Both iterations reuse this one order, since the pairs do not change between them.
    OrderPairs(kernel, *pars);
    for (int iteration = 0; iteration < 2; ++iteration) {
        solver.ApplyViscosity(kernel.grid.Pairs(), kernel.waves, *pars, halfDt);
        solver.ApplyGravityAndPredict(*pars, halfDt);
        solver.RelaxDensity(kernel.grid, *pars, halfDt);
        if (const FluidGround* ground = kernel.ground.get()) {
            // The ground works on the caller's array, so positions go out before it and come back
            // after it; otherwise the solver would carry on from positions without the push.
            solver.Store();
            ground->Collide(particles, count, *pars, groundCollisionsRotation);
            solver.ReloadPositions();
        }
        // TODO: resolve against the collision space here once something creates one; nothing does, so
        // the pass would return at once.
        solver.VelocitiesFromPositions(halfDt);
    }
    solver.Store();
    return pairsCount;
}

void FluidPlugin::FluidInitGround(int w, int h, const uint8_t* pixels, float fluidR,
                                  fgVector2 worldCollisionOffset, fgVector2 textureOffset,
                                  float world2collisionScale, float padding, float threshold) {
    FluidKernel& kernel = Kernel();
    // Frees the old ground before building the new one, so the two never occupy memory together.
    kernel.ground.reset();
    kernel.ground = std::make_unique<FluidGround>(FluidGround::Settings{
        w, h, pixels, fluidR, worldCollisionOffset, textureOffset, world2collisionScale, padding, threshold});
}

void FluidPlugin::FluidResetGround() { Kernel().ground.reset(); }

void FluidPlugin::RegisterDebugCallback(debugCallback cb) { Kernel().callback = cb; }
