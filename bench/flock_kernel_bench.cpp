// The flock kernel at a constant density: 1024 boids fill the 320 x 568 view, and the area grows
// with the count. "Settled" is the same flock after 300 steps with cohesion, clustered and denser.
// Every round steps the same flock from the same rand() seed, or the flock would drift from its
// fixture as the rounds go by.
#include "physics/flock_kernel/BoidSteering.h"
#include "physics/flock_kernel/FlockKernel.h"
#include "physics/flock_kernel/FlockKernelGrid.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// The flock radii stay fixed while the count varies, so a boid's expected neighbour count depends
// on density and not on flock size. The capacity equals the count.
BoidSimulationPars Parameters(int capacity) {
    BoidSimulationPars p;
    p.capacity = capacity;
    p.friendRadius = 30;
    p.crowdRadius = 10;
    p.avoidRadius = 50;
    p.coheseRadius = 30;
    p.maxSpeed = 2;
    p.noiseAmp = 0.1f;
    p.alignWeight = 0.3f;
    p.crowdWeight = 0.5f;
    p.avoidWeight = 1;
    p.coheseWeight = 0.05f;
    return p;
}

struct Flock {
    BoidSimulationPars parameters;
    std::vector<BoidParticle> boids;
    std::vector<BoidAvoid> avoids;

    // The scale is the square root of count / 1024, so area grows in step with the count: 4096
    // boids give scale 2 and a 640 x 1136 field, four times the area for four times the boids.
    Flock(int count, int warmUpSteps) : parameters(Parameters(count)), boids(count), avoids(4) {
        float scale = std::sqrt(float(count) / 1024.0f);
        std::mt19937 random(1);
        std::uniform_real_distribution<float> x(0, 320 * scale), y(0, 568 * scale);
        for (int k = 0; k < count; ++k) {
            boids[k].index = uint16_t(k);
            // The comma makes x draw before y, which keeps the sequence from the generator fixed.
            boids[k].pos[0] = x(random), boids[k].pos[1] = y(random);
        }
        for (BoidAvoid& a : avoids)
            a.pos[0] = x(random), a.pos[1] = y(random);
        // Seeded before the init and the warm-up, so each Flock of a given size warms up to the
        // same state.
        std::srand(1);
        BoidsInit(count, &parameters);
        for (int s = 0; s < warmUpSteps; ++s)
            Step();
        // Taken after the warm-up: this is the state Restart returns to.
        start = boids;
    }
    void Step() {
        BoidsUpdate(boids.data(), int32_t(boids.size()), &parameters, avoids.data(), int32_t(avoids.size()),
                    0);
    }
    // The copy and the reseeding happen with the clock stopped. Both are needed: positions alone
    // would leave the noise different from round to round.
    void Restart(benchmark::State& state) {
        state.PauseTiming();
        boids = start;
        std::srand(1);
        state.ResumeTiming();
    }

    std::vector<BoidParticle> start;
};

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {256, 1024, 4096, 16384})
        b->Arg(n);
    b->Unit(benchmark::kMicrosecond)->Complexity();
}

// Call after the loop: it reads the neighbour lists that the last round left in the shared grid.
void Report(benchmark::State& state) {
    state.SetComplexityN(state.range(0));
    const rb::BoidNeighbourGrid& grid = *rb::FlockKernelGrid();
    double listed = 0;
    for (int k = 0; k < grid.Capacity(); ++k)
        listed += double(grid.Neighbours(k).size());
    state.counters["neighbours"] = listed / double(grid.Capacity());
    // The rate is count x iterations / time, and inverting it gives time per boid: 1000 boids in
    // 100 microseconds come out as 100 ns.
    state.counters["ns_per_boid"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FlockStepUniform(benchmark::State& state) {
    Flock flock(int(state.range(0)), 0);
    for (auto _ : state) {
        flock.Restart(state);
        flock.Step();
    }
    Report(state);
}
BENCHMARK(BM_FlockStepUniform)->Apply(Sizes);

void BM_FlockStepSettled(benchmark::State& state) {
    Flock flock(int(state.range(0)), 300);
    for (auto _ : state) {
        flock.Restart(state);
        flock.Step();
    }
    Report(state);
}
BENCHMARK(BM_FlockStepSettled)->Apply(Sizes);

void BM_FlockNeighboursSettled(benchmark::State& state) {
    Flock flock(int(state.range(0)), 300);
    rb::BoidNeighbourGrid& grid = *rb::FlockKernelGrid();
    for (auto _ : state)
        grid.FindNeighbours(flock.boids.data(), int(flock.boids.size()), flock.parameters.friendRadius);
    Report(state);
}
BENCHMARK(BM_FlockNeighboursSettled)->Apply(Sizes);

void BM_FlockSteerSettled(benchmark::State& state) {
    Flock flock(int(state.range(0)), 300);
    rb::BoidNeighbourGrid& grid = *rb::FlockKernelGrid();
    // Searched once, outside the timing. The lists stay valid for each round because Restart puts
    // back the very positions they were built from.
    grid.FindNeighbours(flock.boids.data(), int(flock.boids.size()), flock.parameters.friendRadius);
    for (auto _ : state) {
        flock.Restart(state);
        rb::SteerBoids(grid, flock.boids.data(), int(flock.boids.size()), flock.parameters,
                       flock.avoids.data(), int(flock.avoids.size()));
    }
    Report(state);
}
BENCHMARK(BM_FlockSteerSettled)->Apply(Sizes);

} // namespace
